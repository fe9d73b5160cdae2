#!/usr/bin/env bash
# The total size of a tree of 100,000 files in nested folders against `du -s -b` and `du -s` on
# the same tree. Byte counts are checked first: ours counts what lies in the folders, du -b also
# counts the folders themselves.
set -euo pipefail
build="${BUILD_DIR:?}"
driver="$build/bench/bench_total-size"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"

# 20 top folders x 10 subfolders x 5 leaf folders, 100 files in each leaf: 100,000 files.
python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
for a in range(20):
    for b in range(10):
        for c in range(5):
            leaf = os.path.join(root, f"d{a}", f"e{b}", f"f{c}")
            os.makedirs(leaf)
            for i in range(100):
                with open(os.path.join(leaf, f"file{i}.dat"), "wb") as out:
                    out.write(b"x" * ((a * 7 + b * 13 + c * 17 + i * 31) % 4096))
PY

seconds() { date +%s.%N; }
best() {  # best of three runs of the command, in seconds; its output goes to $work/out
  local least=""
  for _ in 1 2 3; do
    local start end
    start=$(seconds)
    "$@" > "$work/out"
    end=$(seconds)
    least=$(awk -v a="$start" -v b="$end" -v l="$least" 'BEGIN { t = b - a; if (l == "" || t < l) l = t; print l }')
  done
  echo "$least"
}

"$driver" "$tree" > /dev/null  # warm the caches for everyone
ours=$(best "$driver" "$tree")
ours_bytes=$(cat "$work/out")
du_b=$(best du -s -b "$tree")
du_b_bytes=$(cut -f1 "$work/out")
du_blocks=$(best du -s "$tree")
folder_bytes=$(find "$tree" -mindepth 1 -type d -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
root_bytes=$(stat -c %s "$tree")

if [ "$((ours_bytes + folder_bytes + root_bytes))" != "$du_b_bytes" ]; then
  echo "total-size: byte counts differ: ours=$ours_bytes folders=$folder_bytes du-b=$du_b_bytes" >&2
  exit 1
fi
awk -v ours="$ours" -v tool="$du_b" 'BEGIN { printf "total-size: ours=%.4f du-sb=%.4f ratio=%.2f\n", ours, tool, ours / tool }'
awk -v ours="$ours" -v tool="$du_blocks" 'BEGIN { printf "total-size: ours=%.4f du-s=%.4f ratio=%.2f\n", ours, tool, ours / tool }'
