#!/usr/bin/env bash
# Every .txt item in 200,000 folders of one file: 20,000 hits.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
source "$here/shape-trees.sh"
search_root="$(shape_tree folders)"
search_driver="${BUILD_DIR:?}/bench/bench_search-extension {} txt"
peer_target=1.0
compare_search search-folders extension txt -s -g '?*.txt' -- -name '?*.txt'
