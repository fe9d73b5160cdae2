# Sourced by the list-window benchmarks: makes a tree of 100,000 files in 100 folders once (on
# tmpfs when there is one), named as people name files ("Invoice 17 (copy).pdf"), with sizes of 0
# to 4095 bytes, and the list of their paths. Set TAVRIN_BENCH_LIST_TREE to keep it elsewhere.
list_base="${TAVRIN_BENCH_LIST_TREE:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )/tavrin-list-bench}"
list_tree="$list_base/tree"
list_paths="$list_base/paths"
list_window_tree() {
  if [ -e "$list_base/complete" ]; then return; fi
  rm -rf "$list_base"
  mkdir -p "$list_tree"
  python3 - "$list_tree" "$list_paths" <<'PY'
import os, random, sys
tree, paths = sys.argv[1], sys.argv[2]
random.seed(20)
words = ["Invoice", "photo", "IMG", "Report", "draft", "Résumé", "notes", "Backup", "track", "scan", "Ünïcode"]
extensions = ["txt", "jpg", "pdf", "JPG", "md", "tar.gz"]
with open(paths, "w") as out:
    for folder in range(100):
        base = os.path.join(tree, f"folder {folder}")
        os.mkdir(base)
        for index in range(1000):
            name = f"{random.choice(words)} {random.randint(1, 5000)}-{folder * 1000 + index}"
            if index % 7 == 0:
                name += " (copy)"
            path = os.path.join(base, f"{name}.{random.choice(extensions)}")
            with open(path, "wb") as f:
                f.write(b"x" * random.randint(0, 4095))
            out.write(path + "\n")
PY
  touch "$list_base/complete"
}

# The tree, and a scratch folder $work that goes when the script ends.
list_window_bench() {
  list_window_tree
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
}

seconds_now() { date +%s.%N; }

# The best of three runs of a command, in seconds, timed from outside; its output goes to $1.
best_of_three_into() {
  local out="$1"; shift
  local best="" start took
  for _ in 1 2 3; do
    start=$(seconds_now)
    "$@" > "$out"
    took=$(awk -v a="$start" -v b="$(seconds_now)" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$took"; fi
  done
  echo "$best"
}

# The best of three "seconds=" lines a driver prints; the rest of its last output goes to $1.
best_driver_seconds() {
  local out="$1"; shift
  local best="" took
  for _ in 1 2 3; do
    "$@" > "$out" 2>/dev/null
    took=$(sed -n 's/^seconds=//p' "$out")
    sed -n 's/^longest-main-thread-pause-ms=//p' "$out" >> "$out.pauses"
    if [ -z "$best" ] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$took"; fi
  done
  echo "$best"
}
