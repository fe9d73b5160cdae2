# Sourced by the search benchmarks: makes the 1,000,000-entry tree once (on tmpfs when there is
# one) and times a command. Set TAVRIN_BENCH_TREE to reuse a tree elsewhere.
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
}

# The best of three runs of a command, in seconds; its standard output goes to $hits_file.
best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start end took
    start=$(date +%s.%N)
    "$@" > "$hits_file"
    end=$(date +%s.%N)
    took=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$took"; fi
  done
  echo "$best"
}

# Times ours, find and fd for one query and prints one line per tool, after checking the counts.
compare_search() {
  local name="$1" driver="$2"; shift 2
  local find_args=() fd_args=()
  while [ "$1" != "--" ]; do find_args+=("$1"); shift; done
  shift
  fd_args=("$@")
  hits_file="$(mktemp)"
  search_tree "$driver"
  local ours find_time fd_time ours_hits find_hits fd_hits
  ours=$(best_of_three "$driver" "$tree"); ours_hits=$(sed -n 's/^hits=//p' "$hits_file")
  find_time=$(best_of_three find "$tree" "${find_args[@]}"); find_hits=$(wc -l < "$hits_file")
  fd_time=$(best_of_three fdfind "${fd_args[@]}" "$tree"); fd_hits=$(wc -l < "$hits_file")
  rm -f "$hits_file"
  if [ "$ours_hits" != "$find_hits" ] || [ "$ours_hits" != "$fd_hits" ]; then
    echo "$name: hit counts differ: ours=$ours_hits find=$find_hits fd=$fd_hits" >&2
    exit 1
  fi
  awk -v n="$name" -v o="$ours" -v t="$find_time" 'BEGIN { printf "%s: ours=%.4f find=%.4f ratio=%.2f\n", n, o, t, o / t }'
  awk -v n="$name" -v o="$ours" -v t="$fd_time" 'BEGIN { printf "%s: ours=%.4f fd=%.4f ratio=%.2f\n", n, o, t, o / t }'
}
