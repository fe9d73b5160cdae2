#!/usr/bin/env bash
# The child rows of one folder of 300,000 entries of which a tenth are folders of 3 files (each
# folder row counts its entries), all built, against `find -printf` reading the same facts.
set -euo pipefail
build="${BUILD_DIR:?}/bench"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/rows-vs-find.sh"
source "$here/shape-trees.sh"
shape_tree wide > /dev/null
mkdir -p "$shapes_base/empty-wide/wide"
rows_targets="floor=1.3 find=1.0"
compare_rows_with_find folder-children-wide "$shapes_base" "$shapes_base/empty-wide" \
  "$build/bench_folder-children {}/wide" \
  "$build/bench_floor-walk children {}/wide" \
  "find {}/wide -mindepth 1 -maxdepth 1 ( -type d -printf '- %T@ %B@ %h %f\n' ) -o -printf '%s %T@ %B@ %h %f\n'"
