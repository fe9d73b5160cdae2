#!/usr/bin/env bash
# The rows of 100,000 items in a shown list window (offscreen) sorted by name in natural order,
# as a click on the Name column does, against `sort -V` of the same names. Counts are checked
# equal first.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/list-window-tree.sh"
list_window_bench
sed 's|.*/||' "$list_paths" > "$work/names"

ours=$(best_driver_seconds "$work/ours" "${BUILD_DIR:?}/bench/bench_sort-list-window" "$list_paths")
sort_time=$(best_of_three_into "$work/sorted" sort -V "$work/names")
ours_rows=$(sed -n 's/^rows=//p' "$work/ours")
sort_rows=$(wc -l < "$work/sorted")
if [ "$ours_rows" != "$sort_rows" ]; then
  echo "sort-list-window: ours sorted $ours_rows rows, sort -V $sort_rows names" >&2
  exit 1
fi
awk -v o="$ours" -v t="$sort_time" 'BEGIN { printf "sort-list-window: ours=%.4f sort=%.4f ratio=%.2f\n", o, t, o / t }'
