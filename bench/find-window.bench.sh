#!/usr/bin/env bash
# A find window's search for *.txt in a tree of 1,000,000 entries (about 120,000 hits), shown
# offscreen, until the last hit is in the window the results go to:
#   find-window       the search runs to its end and every hit goes to a new list window; timed
#                     against the best of fd, fd -j1 and bfs printing the same hits, the hit sets
#                     (sorted paths) checked equal first
#   find-window-info  Show Results set to the info window, with the result limit at 100,000: the
#                     search ends at the limit and that many hits go to one info window, each of
#                     them checked to be a hit, none twice
# Each prints the main thread's longest pause over three runs (the goal: within a frame, 16 ms).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/search-tree.sh"
source "$here/pause-verdict.sh"
driver="${BUILD_DIR:?}/bench/bench_find-window"
search_tree "$driver"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
hits_file="$work/peer"
info_limit=100000

# The best of three runs of the driver: its time in $best, every run's pause in $pauses, the hits
# of its last run sorted in $work/ours.
run_ours() {
  best="" pauses=()
  for _ in 1 2 3; do
    "$driver" "$tree" "$@" > "$work/hits" 2> "$work/line"
    line=$(grep '^hits=' "$work/line")
    seconds=$(sed -n 's/.* seconds=\([0-9.]*\).*/\1/p' <<< "$line")
    pauses+=("$(sed -n 's/.* pause=\([0-9.]*\).*/\1/p' <<< "$line")")
    if [ -z "$best" ] || awk -v t="$seconds" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$seconds"; fi
  done
  LC_ALL=C sort "$work/hits" > "$work/ours"
}

# Every peer's hits must be ours; the best peer's time goes to $peer_best, its name to $peer_name.
peer_best="" peer_name=""
peer() {
  local name="$1"; shift
  local took
  took=$(best_of_three "$@")
  LC_ALL=C sort "$hits_file" > "$work/peer-sorted"
  if ! cmp -s "$work/peer-sorted" "$work/all"; then
    echo "find-window: the hits differ from $name's" >&2
    diff "$work/all" "$work/peer-sorted" | head -5 >&2
    exit 1
  fi
  echo "$name=$took"
  if [ -z "$peer_best" ] || awk -v t="$took" -v b="$peer_best" 'BEGIN { exit !(t < b) }'; then peer_best="$took"; peer_name="$name"; fi
}

run_ours list
cp "$work/ours" "$work/all"
list_best="$best" list_pauses=("${pauses[@]}")
peer_times=$(
  peer fd fdfind -u -g '*.txt' "$tree"
  peer fd-j1 fdfind -u -j1 -g '*.txt' "$tree"
  peer bfs bfs "$tree" -name '*.txt'
)
for entry in $peer_times; do
  took="${entry#*=}"
  if [ -z "$peer_best" ] || awk -v t="$took" -v b="$peer_best" 'BEGIN { exit !(t < b) }'; then peer_best="$took"; peer_name="${entry%%=*}"; fi
done
awk -v o="$list_best" -v t="$peer_best" -v n="$peer_name" -v h="$(wc -l < "$work/all")" \
  'BEGIN { printf "find-window: ours=%.4f best(fd,fd-j1,bfs)=%.4f ratio=%.2f (best: %s) hits=%d\n", o, t, o / t, n, h }'
status=0
pause_verdict find-window "${list_pauses[@]}" || status=$?

run_ours info "$info_limit"
if [ "$(wc -l < "$work/ours")" != "$info_limit" ] || [ -n "$(uniq -d "$work/ours")" ] ||
   [ -n "$(LC_ALL=C comm -23 "$work/ours" "$work/all")" ]; then
  echo "find-window-info: the info window does not hold $info_limit distinct hits of the search" >&2
  exit 1
fi
awk -v o="$best" -v n="$info_limit" 'BEGIN { printf "find-window-info: ours=%.4f hits=%d\n", o, n }'
pause_verdict find-window-info "${pauses[@]}" || status=$?
exit $status
