# Sourced by the list-row benchmarks. Times the driver against `find -printf` reading the same
# attributes (one stat per entry), checks that both saw the same rows and bytes, and prints the
# result line.
#   compare_rows_with_find NAME DRIVER DRIVER_ARGUMENT FIND_ARGUMENTS...
compare_rows_with_find() {
  local name="$1" driver="$2" argument="$3"
  shift 3
  local out start ours find_time expected ours_out
  out="$(mktemp)"
  seconds() { date +%s.%N; }
  start=$(seconds)
  ours_out=$("$driver" "$argument")
  ours=$(awk -v a="$start" -v b="$(seconds)" 'BEGIN { print b - a }')
  start=$(seconds)
  find "$@" -printf '%s %T@ %h %f\n' > "$out"
  find_time=$(awk -v a="$start" -v b="$(seconds)" 'BEGIN { print b - a }')
  expected=$(awk '{ n++; s += $1 } END { printf "rows=%d bytes=%d", n, s }' "$out")
  rm -f "$out"
  if [ "$ours_out" != "$expected" ]; then
    echo "$name: ours gave '$ours_out', find gave '$expected'" >&2
    return 1
  fi
  awk -v name="$name" -v ours="$ours" -v tool="$find_time" \
    'BEGIN { printf "%s: ours=%.4f find=%.4f ratio=%.2f\n", name, ours, tool, ours / tool }'
}
