#!/usr/bin/env bash
# One exact name in a tree of 1,000,000 entries, against find and fd.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
compare_search search-name "${BUILD_DIR:?}/bench/bench_search-name" \
  -name item0123456.txt -- -uu -s -g item0123456.txt
