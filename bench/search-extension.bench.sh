#!/usr/bin/env bash
# Every .txt item in a tree of 1,000,000 entries, against find and fd.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
compare_search search-extension "${BUILD_DIR:?}/bench/bench_search-extension" \
  -name '?*.txt' -- -uu -s -g '?*.txt'
