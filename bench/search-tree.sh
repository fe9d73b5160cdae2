# Sourced by the search benchmarks: makes the 1,000,000-entry tree once (on tmpfs when there is
# one) and compares one query across ours, the floor, fd (its default threads and one) and bfs,
# each printing the path of every hit. Set TAVRIN_BENCH_TREE to reuse a tree elsewhere.
tree_base="${TAVRIN_BENCH_TREE:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )/tavrin-search-bench}"
tree="$tree_base/tree"
search_tree() {
  local driver="$1"
  if [ ! -e "$tree_base/complete" ]; then
    rm -rf "$tree_base"
    mkdir -p "$tree_base"
    "$driver" generate "$tree"
    touch "$tree_base/complete"
  fi
  mkdir -p "$tree_base/empty"
}

# Ours walks with one thread per usable processor, at most 8; so does the floor.
walk_threads() {
  local processors
  processors=$(nproc)
  echo $((processors < 8 ? processors : 8))
}

#   compare_search NAME FLOOR_MATCH FLOOR_TEXT FD_ARGUMENTS -- BFS_ARGUMENTS
# Searches the generated tree with bench_NAME; set search_root and search_driver to search
# another tree with another driver ("{}" in the driver's command stands for the root), and
# peer_target to hold ours to another ratio of its best peer than 0.5. Then the same again with
# every side on one processor (taskset -c 0), as NAME-one-cpu, held to the floor and to bfs.
compare_search() {
  local name="$1" match="$2" text="$3"; shift 3
  local fd_args=() bfs_args=()
  while [ "$1" != "--" ]; do fd_args+=("$1"); shift; done
  shift
  bfs_args=("$@")
  local build="${BUILD_DIR:?}/bench"
  local driver="${search_driver:-}"
  [ -n "$driver" ] || driver="$build/bench_$name {}"
  search_tree "$build/bench_search-name"
  local status=0
  python3 "$here/compare.py" "$name" --input "${search_root:-$tree}" --empty "$tree_base/empty" \
    --side "ours=$driver" \
    --side "floor=$build/bench_floor-walk search $(walk_threads) {} $match $text" \
    --side "fd=fdfind -u ${fd_args[*]} {}" \
    --side "fd-j1=fdfind -u -j1 ${fd_args[*]} {}" \
    --side "bfs=bfs {} ${bfs_args[*]}" \
    --runs 15 --target floor=1.3 --target "fd,fd-j1,bfs=${peer_target:-0.5}" || status=$?
  local one="taskset -c 0"
  python3 "$here/compare.py" "$name-one-cpu" --input "${search_root:-$tree}" --empty "$tree_base/empty" \
    --side "ours=$one $driver" \
    --side "floor=$one $build/bench_floor-walk search 1 {} $match $text" \
    --side "bfs=$one bfs {} ${bfs_args[*]}" \
    --runs 15 --target floor=1.3 --target bfs=1.0 || status=$?
  return $status
}

# The best of three runs of a command, in seconds, timed from outside; its standard output goes
# to $hits_file. For the find-window benchmark, whose driver times itself.
best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start took
    start=$(date +%s.%N)
    "$@" > "$hits_file"
    took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$took"; fi
  done
  echo "$best"
}
