#!/usr/bin/env bash
# Every name containing 12345 in a tree of 1,000,000 entries, against find and fd.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
compare_search search-substring "${BUILD_DIR:?}/bench/bench_search-substring" \
  -name '*12345*' -- -uu -s -F 12345
