#!/usr/bin/env bash
# Copying a tree of 20,000 files in nested folders (modes, times and user attributes of their own,
# links among them) against `cp -a` of the same tree to the same file system. Both copies are
# checked first to hold the same bytes, kinds, modes, modification times, link texts and user.*
# attributes as the source.
set -euo pipefail
build="${BUILD_DIR:?}"
driver="$build/bench/bench_copy-tree"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"

# 20 top folders x 10 subfolders, 100 files in each: 20,000 files, every 50th a link.
python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
for a in range(20):
    for b in range(10):
        leaf = os.path.join(root, f"d{a}", f"e{b}")
        os.makedirs(leaf)
        for i in range(100):
            path = os.path.join(leaf, f"file{i}.dat")
            if i % 50 == 49:
                os.symlink(f"file{i - 1}.dat", path)
                continue
            with open(path, "wb") as out:
                out.write(bytes([i % 256]) * ((a * 7 + b * 13 + i * 31) % 8192))
            os.chmod(path, 0o600 if i % 3 == 0 else 0o644)
            if i % 10 == 0:
                try:
                    os.setxattr(path, "user.com.apple.FinderInfo", bytes([a, b, i]) + bytes(29))
                except OSError:
                    pass
            os.utime(path, ns=(1_600_000_000_000_000_000 + i, 1_500_000_000_000_000_000 + a * 1000 + i))
        os.utime(leaf, ns=(1_600_000_000_000_000_000, 1_500_000_000_000_000_000 + b))
PY

seconds() { date +%s.%N; }
best() {  # best of three copies of the tree to $2 by the command $1..., the copy removed between
  local target="$1"; shift
  local least=""
  for _ in 1 2 3; do
    rm -rf "$target"
    sync -f "$work" 2>/dev/null || true
    local start end
    start=$(seconds)
    "$@"
    end=$(seconds)
    least=$(awk -v a="$start" -v b="$end" -v l="$least" 'BEGIN { t = b - a; if (l == "" || t < l) l = t; print l }')
  done
  echo "$least"
}

cp -a "$tree" "$work/warm" && rm -rf "$work/warm"  # warm the caches for everyone
ours=$(best "$work/ours" "$driver" "$tree" "$work/ours")
cp_time=$(best "$work/cp" cp -a "$tree" "$work/cp")

python3 - "$tree" "$work/ours" "$work/cp" <<'PY'
import hashlib, os, stat, sys
def describe(root):
    items = {}
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            entry = [stat.S_IFMT(st.st_mode), stat.S_IMODE(st.st_mode)]
            if stat.S_ISLNK(st.st_mode):
                entry.append(os.readlink(path))
            else:
                entry.append(st.st_mtime_ns)
                names = sorted(n for n in os.listxattr(path, follow_symlinks=False) if n.startswith("user."))
                entry.append([(n, os.getxattr(path, n, follow_symlinks=False)) for n in names])
            if stat.S_ISREG(st.st_mode):
                with open(path, "rb") as f:
                    entry.append(hashlib.sha1(f.read()).hexdigest())
            items[os.path.relpath(path, root)] = entry
    return items
source, ours, cp = (describe(root) for root in sys.argv[1:])
files = sum(1 for e in source.values() if not stat.S_ISDIR(e[0]))
if files != 20000 or ours != source or cp != source:
    bad = [k for k in source if ours.get(k) != source[k]][:3] + [k for k in source if cp.get(k) != source[k]][:3]
    sys.exit(f"copy-tree: copies differ from the source: files={files} differing={bad}")
PY
awk -v ours="$ours" -v tool="$cp_time" 'BEGIN { printf "copy-tree: ours=%.4f cp-a=%.4f ratio=%.2f\n", ours, tool, ours / tool }'
