#!/usr/bin/env bash
# List rows for 30,000 paths spread over 100 folders (a find window's hand-off), against
# `find -printf` reading the same facts of the same files.
set -euo pipefail
build="${BUILD_DIR:?}/bench"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/rows-vs-find.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
make_row_tree "$work/input" 100 300
make_row_tree "$work/empty" 0 0

compare_rows_with_find list-rows "$work/input" "$work/empty" \
  "$build/bench_list-rows {}/paths" \
  "$build/bench_floor-walk rows {}/paths" \
  "find {}/tree -type f -printf '%s %T@ %B@ %h %f\n'"
