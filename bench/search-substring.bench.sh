#!/usr/bin/env bash
# Every name containing 12345 in a tree of 1,000,000 entries: 20 hits.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
compare_search search-substring contains 12345 -s -F 12345 -- -name '*12345*'
