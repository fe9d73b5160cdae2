#!/usr/bin/env bash
# The child rows of one folder of 30,000 entries, all built, against `find -printf` reading the
# same facts of the folder's entries.
set -euo pipefail
build="${BUILD_DIR:?}/bench"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/rows-vs-find.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
make_row_tree "$work/input" 0 30000
make_row_tree "$work/empty" 0 0

compare_rows_with_find folder-children "$work/input" "$work/empty" \
  "$build/bench_folder-children {}/tree" \
  "$build/bench_floor-walk children {}/tree" \
  "find {}/tree -mindepth 1 -maxdepth 1 -printf '%s %T@ %B@ %h %f\n'"
