#!/usr/bin/env bash
# The total size of a tree of 100,000 files in nested folders against `du -s -b` and `du -s` on
# the same tree. Byte counts are checked first: ours counts what lies in the folders, du -b also
# counts the folders themselves.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/size-tree.sh"
size_bench total-size

"$driver" "$tree" > /dev/null  # warm the caches for everyone
ours=$(best "$driver" "$tree")
ours_bytes=$(cat "$work/out")
du_b=$(best du -s -b "$tree")
du_b_bytes=$(cut -f1 "$work/out")
du_blocks=$(best du -s "$tree")

if [ "$((ours_bytes + $(folder_bytes "$tree")))" != "$du_b_bytes" ]; then
  echo "total-size: byte counts differ: ours=$ours_bytes du-b=$du_b_bytes" >&2
  exit 1
fi
awk -v ours="$ours" -v tool="$du_b" 'BEGIN { printf "total-size: ours=%.4f du-sb=%.4f ratio=%.2f\n", ours, tool, ours / tool }'
awk -v ours="$ours" -v tool="$du_blocks" 'BEGIN { printf "total-size: ours=%.4f du-s=%.4f ratio=%.2f\n", ours, tool, ours / tool }'
