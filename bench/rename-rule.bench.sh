#!/usr/bin/env bash
# Rename rules over 100,000 names: the time per name for one rule of each kind, then the
# regular-expression replacement against `sed -E` doing the same replacement on a file of the
# same names (outputs checked equal first).
set -euo pipefail
build="${BUILD_DIR:?}"
driver="$build/bench/bench_rename-rule"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
  split("photo report invoice draft scan notes track clip", words, " ")
  split("jpg txt pdf mp3 tar.gz", extensions, " ")
  for (i = 0; i < 100000; i++)
    printf "%s_%05d.%s\n", words[i % 8 + 1], i, extensions[i % 5 + 1]
}' > "$work/names"

"$driver" kinds "$work/names"

seconds() { date +%s.%N; }
start=$(seconds)
"$driver" regex "$work/names" '([a-z]+)_([0-9]+)' '$2-$1' "$work/ours"
ours=$(awk -v a="$start" -v b="$(seconds)" 'BEGIN { print b - a }')
start=$(seconds)
sed -E 's/([a-z]+)_([0-9]+)/\2-\1/g' "$work/names" > "$work/sed"
sed_time=$(awk -v a="$start" -v b="$(seconds)" 'BEGIN { print b - a }')

if ! cmp -s "$work/ours" "$work/sed"; then
  echo "rename-rule: outputs differ from sed" >&2
  diff "$work/ours" "$work/sed" | head -5 >&2
  exit 1
fi
awk -v ours="$ours" -v tool="$sed_time" 'BEGIN { printf "rename-rule: ours=%.4f sed=%.4f ratio=%.2f\n", ours, tool, ours / tool }'
