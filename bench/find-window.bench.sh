#!/usr/bin/env bash
# A find window's search for *.txt in a tree of 1,000,000 entries, until the last hit is in its
# results (through the store), against fd with the same pattern; the longest main-thread stall
# while the results stream in is printed beside it (the goal: under one frame, 16 ms).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
driver="${BUILD_DIR:?}/bench/bench_find-window"
search_tree "$driver"
hits_file="$(mktemp)"
best="" best_stall="" ours_hits="" stalls=()
for _ in 1 2 3; do
  line=$("$driver" "$tree")
  seconds=$(sed -n 's/.* seconds=\([0-9.]*\).*/\1/p' <<< "$line")
  ours_hits=$(sed -n 's/^hits=\([0-9]*\).*/\1/p' <<< "$line")
  stall=$(sed -n 's/.* stall=\([0-9.]*\).*/\1/p' <<< "$line")
  stalls+=("$stall")
  if [ -z "$best" ] || awk -v t="$seconds" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$seconds"; best_stall="$stall"; fi
done
fd_time=$(best_of_three fdfind -u -g '*.txt' "$tree"); fd_hits=$(wc -l < "$hits_file")
rm -f "$hits_file"
if [ "$ours_hits" != "$fd_hits" ]; then
  echo "find-window: hit counts differ: ours=$ours_hits fd=$fd_hits" >&2
  exit 1
fi
awk -v o="$best" -v t="$fd_time" -v s="$best_stall" \
  'BEGIN { printf "find-window: ours=%.4f fd=%.4f ratio=%.2f stall=%.1fms\n", o, t, o / t, s }'
source "$here/pause-verdict.sh"
pause_verdict find-window "${stalls[@]}"
