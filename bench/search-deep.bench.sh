#!/usr/bin/env bash
# Every .txt item in a chain of 2,000 folders: 2,000 hits, one in each.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
source "$here/shape-trees.sh"
search_root="$(shape_tree deep)"
search_driver="${BUILD_DIR:?}/bench/bench_search-extension {} txt"
peer_target=1.0
compare_search search-deep extension txt -s -g '?*.txt' -- -name '?*.txt'
