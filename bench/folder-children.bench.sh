#!/usr/bin/env bash
# The child rows of one folder of 10,000 entries, all built, against `find -printf` reading the
# same attributes of the folder's entries.
set -euo pipefail
build="${BUILD_DIR:?}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/rows-vs-find.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

folder="$work/folder"
mkdir -p "$folder"
for file in $(seq -w 0 9999); do printf '%*s' $((10#$file % 100 + 1)) '' > "$folder/file$file.txt"; done

compare_rows_with_find folder-children "$build/bench/bench_folder-children" "$folder" "$folder" -mindepth 1 -maxdepth 1
