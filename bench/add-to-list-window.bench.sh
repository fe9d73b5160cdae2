#!/usr/bin/env bash
# 300,000 items handed to a shown list window (offscreen), timed until the outline shows every
# row, against `find -printf` reading the same facts (size, modification time, folder, name) of
# the same files. The items are the tree's 100,000 files three times over (a list window keeps a
# row for each item it is handed; tmpfs has no inodes to spare for 200,000 files more), and find
# walks the tree three times. Rows and bytes are checked equal first.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/list-window-tree.sh"
list_window_bench
cat "$list_paths" "$list_paths" "$list_paths" > "$work/paths"

ours=$(best_driver_seconds "$work/ours" "${BUILD_DIR:?}/bench/bench_add-to-list-window" "$work/paths")
find_time=$(best_of_three_into "$work/find" find "$list_tree" "$list_tree" "$list_tree" -type f -printf '%s %T@ %h %f\n')
ours_counts=$(grep '^rows=' "$work/ours")
find_counts=$(awk '{ n++; s += $1 } END { printf "rows=%d bytes=%d", n, s }' "$work/find")
if [ "$ours_counts" != "$find_counts" ]; then
  echo "add-to-list-window: ours gave '$ours_counts', find gave '$find_counts'" >&2
  exit 1
fi
awk -v o="$ours" -v t="$find_time" 'BEGIN { printf "add-to-list-window: ours=%.4f find=%.4f ratio=%.2f\n", o, t, o / t }'
source "$here/pause-verdict.sh"
# shellcheck disable=SC2046
pause_verdict add-to-list-window $(cat "$work/ours.pauses")
