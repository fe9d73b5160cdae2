# Sourced by the info-window benchmark: a tree of 100,000 files in nested folders, and a timer.

# 20 top folders x 10 subfolders x 5 leaf folders, 100 files in each leaf: 100,000 files.
make_size_tree() {
  python3 - "$1" <<'PY'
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
}

# Sets $driver (bench_NAME of $BUILD_DIR), $work (a folder removed on exit) and $tree (made in it).
size_bench() {
  driver="${BUILD_DIR:?}/bench/bench_$1"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  tree="$work/tree"
  make_size_tree "$tree"
}

seconds() { date +%s.%N; }

# The best of three runs of the command, in seconds; its output goes to $work/out.
best() {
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

# What du -b counts beyond the files: the folders themselves, the top one included.
folder_bytes() {
  local tree="$1"
  local inner
  inner=$(find "$tree" -mindepth 1 -type d -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  echo $((inner + $(stat -c %s "$tree")))
}
