#!/usr/bin/env bash
# One exact name in a tree of 1,000,000 entries: one hit.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
compare_search search-name is item0123456.txt -s -g item0123456.txt -- -name item0123456.txt
