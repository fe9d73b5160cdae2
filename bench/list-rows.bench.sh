#!/usr/bin/env bash
# List rows for 10,000 paths spread over 100 folders (a find window's hand-off), against
# `find -printf` reading the same attributes of the same tree.
set -euo pipefail
build="${BUILD_DIR:?}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/rows-vs-find.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

tree="$work/tree"
for folder in $(seq -w 0 99); do
  mkdir -p "$tree/folder$folder"
  for file in $(seq -w 0 99); do printf '%*s' $((10#$file + 1)) '' > "$tree/folder$folder/file$file.txt"; done
done
find "$tree" -type f > "$work/paths"

compare_rows_with_find list-rows "$build/bench/bench_list-rows" "$work/paths" "$tree" -type f
