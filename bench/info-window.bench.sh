#!/usr/bin/env bash
# Opening the info window on a folder of 100,000 files: the time until the window shows the folder
# and the time until it shows the folder's size, each against `du -s -b` of the same folder. The
# byte count is checked first (du -b also counts the folders themselves). The size must come in no
# more time than du takes. Then the main thread's longest pause over the three runs, from the
# opening until the size is shown (the goal: within a frame, 16 ms).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/size-tree.sh"
size_bench info-window

"$driver" "$tree" > /dev/null  # warm the caches for everyone
shown="" sized="" bytes="" pauses=()
for _ in 1 2 3; do
  read -r s z b p < <("$driver" "$tree")
  pauses+=("$p")
  shown=$(awk -v t="$s" -v l="$shown" 'BEGIN { if (l == "" || t < l) l = t; print l }')
  sized=$(awk -v t="$z" -v l="$sized" 'BEGIN { if (l == "" || t < l) l = t; print l }')
  bytes="$b"
done
du_b=$(best du -s -b "$tree")
du_b_bytes=$(cut -f1 "$work/out")

if [ "$((bytes + $(folder_bytes "$tree")))" != "$du_b_bytes" ]; then
  echo "info-window: byte counts differ: ours=$bytes du-b=$du_b_bytes" >&2
  exit 1
fi
awk -v ours="$shown" -v tool="$du_b" 'BEGIN { printf "info-window-shown: ours=%.4f du-sb=%.4f ratio=%.2f\n", ours, tool, ours / tool }'
awk -v ours="$sized" -v tool="$du_b" 'BEGIN { printf "info-window-size: ours=%.4f du-sb=%.4f ratio=%.2f\n", ours, tool, ours / tool }'
source "$here/pause-verdict.sh"
pause_verdict info-window "${pauses[@]}"
