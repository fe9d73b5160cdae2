# Sourced by the benchmarks of other tree shapes: makes a tree (on tmpfs when it has room) and
# prints its path. The trees hold hundreds of thousands of inodes each, more than tmpfs has for
# all of them beside the kept search and size trees, so each is removed when the benchmark that
# made it ends. Set TAVRIN_BENCH_SHAPES to make them elsewhere.
#   deep     a chain of 2,000 folders, each holding the next and one file "x.txt" (its deepest
#            path stays within PATH_MAX, so that every tool compared can print it)
#   folders  200,000 folders (200 of 1,000 each) of one file: every tenth "item.txt", the rest
#            "item.dat"
#   wide     one folder of 300,000 entries, of which every tenth is a folder holding 3 files
# tmpfs only while it has the inodes for the largest shape (a folder of 1,000,000 files) left
# beside the kept trees; /tmp otherwise, rather than failing half-way through making it.
shapes_default_parent() {
  local free
  free=$(df --output=iavail /dev/shm 2>/dev/null | tail -1 | tr -d ' ')
  if [ -d /dev/shm ] && [ "${free:-0}" -gt 1100000 ]; then echo /dev/shm; else echo /tmp; fi
}
shapes_parent="${TAVRIN_BENCH_SHAPES:-$(shapes_default_parent)}"
mkdir -p "$shapes_parent"
shapes_base="$(mktemp -d "$shapes_parent/tavrin-shape-bench.XXXXXX")"
trap 'rm -rf "$shapes_base"' EXIT
mkdir -p "$shapes_base/empty"
shape_tree() {
  local shape="$1"
  local tree="$shapes_base/$shape"
  if [ ! -e "$shapes_base/$shape.complete" ]; then
    python3 - "$shape" "$tree" <<'PY'
import os, sys
shape, root = sys.argv[1], sys.argv[2]
os.makedirs(root)
def write(path, size):
    with open(path, "wb") as out:
        out.write(b"x" * size)
if shape == "deep":
    # Walked by descriptors, so that no path grows past what one call takes.
    fd = os.open(root, os.O_RDONLY | os.O_DIRECTORY)
    for level in range(2000):
        with open(os.open("x.txt", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), "wb") as out:
            out.write(b"x" * (level % 997))
        os.mkdir("d", dir_fd=fd)
        below = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
        os.close(fd)
        fd = below
    os.close(fd)
elif shape == "folders":
    for a in range(200):
        top = os.path.join(root, f"a{a:03d}")
        os.mkdir(top)
        for b in range(1000):
            folder = os.path.join(top, f"b{b:03d}")
            os.mkdir(folder)
            write(os.path.join(folder, "item.txt" if b % 10 == 0 else "item.dat"), (a * 31 + b * 7) % 3000)
elif shape == "wide":
    for i in range(300000):
        path = os.path.join(root, f"entry{i:06d}")
        if i % 10 == 0:
            os.mkdir(path)
            for j in range(3):
                write(os.path.join(path, f"file{j}"), j * 100)
        else:
            write(path, i % 5000)
PY
    touch "$shapes_base/$shape.complete"
  fi
  echo "$tree"
}
