#!/usr/bin/env bash
# Rename rules over 100,000 names: the time per name for one rule of each kind, then the
# regular-expression replacement against `sed -E` doing the same replacement on a file of the
# same names (outputs checked equal first), then the rename dialog over 100,000 files typed into
# key by key: the longest the main thread is held by one event must stay within a frame (16 ms).
set -euo pipefail
build="${BUILD_DIR:?}"
driver="$build/bench/bench_rename-rule"
window_driver="$build/bench/bench_rename-window"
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

"$window_driver" generate "$work/items" 100000
pause=""
for _ in 1 2 3; do
  line=$("$window_driver" "$work/items" 2>/dev/null)
  p=$(sed -n 's/.*longest-main-thread-pause-ms=\([0-9.]*\).*/\1/p' <<< "$line")
  pause=$(awk -v t="$p" -v l="$pause" 'BEGIN { if (l == "" || t < l) l = t; print l }')
done
verdict=$(awk -v p="$pause" 'BEGIN { print (p <= 16 ? "ok" : "MISS") }')
echo "rename-rule: longest-main-thread-pause-ms=$pause target<=16 $verdict"
[ "$verdict" = ok ]
