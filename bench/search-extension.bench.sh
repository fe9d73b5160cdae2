#!/usr/bin/env bash
# Every .txt item in a tree of 1,000,000 entries: 119,738 hits.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
compare_search search-extension extension txt -s -g '?*.txt' -- -name '?*.txt'
