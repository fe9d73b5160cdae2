# Sourced by the list-row benchmarks. Compares a row-building driver with the floor and with
# `find -printf` reading the same facts of the same items (size, modification and birth time,
# folder and name: one statx each), all three printing one line per item, checked equal. Seconds
# are cut at the point as text: as a number, a time a few nanoseconds before a whole second would
# round up to it.
#   compare_rows_with_find NAME INPUT EMPTY OURS FLOOR FIND
# INPUT and EMPTY are folders; in OURS, FLOOR and FIND "{}" stands for one of them. Set
# rows_targets to hold ours to other targets than 1.5 x find ("LABEL=RATIO", several words).
compare_rows_with_find() {
  local name="$1" input="$2" empty="$3" ours="$4" floor="$5" find="$6"
  local targets=() target
  for target in ${rows_targets:-find=1.5}; do targets+=(--target "$target"); done
  python3 "$here/compare.py" "$name" --input "$input" --empty "$empty" --runs 7 \
    --side "ours=$ours" --side "floor=$floor" --side "find=$find" \
    --normalise "floor=awk '{ split(\$2, t, \".\"); printf \"%s %s %s\\n\", \$1, t[1], \$4 }' | LC_ALL=C sort" \
    --normalise "find=awk '{ split(\$2, t, \".\"); printf \"%s %s %s\\n\", \$1, t[1], \$5 }' | LC_ALL=C sort" \
    "${targets[@]}"
}

# Files of 1 to 100 bytes named file<n>.txt: FOLDERS folders of PER_FOLDER files under ROOT/tree
# (FOLDERS 0: the files lie in ROOT/tree itself), their paths listed in ROOT/paths.
make_row_tree() {
  python3 - "$@" <<'PY'
import os, sys
root, folders, per_folder = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
tree = os.path.join(root, "tree")
os.makedirs(tree)
with open(os.path.join(root, "paths"), "w") as paths:
    for folder in range(max(folders, 1)):
        base = os.path.join(tree, f"folder{folder:03d}") if folders else tree
        os.makedirs(base, exist_ok=True)
        for index in range(per_folder):
            path = os.path.join(base, f"file{index:05d}.txt")
            with open(path, "wb") as out:
                out.write(b" " * (index % 100 + 1))
            paths.write(path + "\n")
PY
}
