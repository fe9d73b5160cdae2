#!/usr/bin/env bash
# The first hits of a search inside one folder of 1,000,000 files (on tmpfs when it has room):
# handed on within 20 ms of the walk's start, in each of 9 runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/shape-trees.sh"
folder="$shapes_base/million"
"${BUILD_DIR:?}/bench/bench_search-first-hits" generate "$folder"
"${BUILD_DIR:?}/bench/bench_search-first-hits" "$folder" 9
