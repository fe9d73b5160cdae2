#!/usr/bin/env bash
# Every .gz item under /usr: many hits among a real system's folders (26,000 of 161,000 entries
# on a Debian desktop install).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
search_root=/usr
search_driver="${BUILD_DIR:?}/bench/bench_search-extension {} gz"
compare_search search-usr extension gz -s -g '?*.gz' -- -name '?*.gz'
