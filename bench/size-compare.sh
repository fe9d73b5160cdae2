# Sourced by the size benchmarks.
#   compare_size NAME TREE EMPTY
# Compares ours with the floor, gdu (apparent sizes) and `du -s -b` on TREE, then ours with the
# floor and du on one processor (taskset -c 0) as NAME-one-cpu. Ours counts what lies in the
# folders and a file once for each of its names; du and gdu also count the folders themselves (gdu
# takes each as 4096 bytes) and a file with several names once, so their totals are brought to ours
# before they are compared. Set peer_target to hold ours to another ratio of du than 0.5.
# On one processor du is compared but holds no target: a size counts each file's resource fork,
# a second system call per file that du does not make, so there the floor (which makes the calls
# a size needs, du's and the fork's) is the peer ours is held to.
compare_size() {
  local name="$1" tree="$2" empty="$3"
  local build="${BUILD_DIR:?}/bench"
  local folders folder_count extra_names status=0
  read -r folders folder_count < <(find "$tree" -xdev -type d -printf '%s\n' | awk '{ s += $1; n++ } END { printf "%d %d\n", s, n }')
  extra_names=$(( $(du -s -b -l "$tree" | cut -f1) - $(du -s -b "$tree" | cut -f1) ))
  local to_ours="awk '{ printf \"%.0f\", \$1 - $folders + $extra_names }'"
  python3 "$here/compare.py" "$name" --input "$tree" --empty "$empty" --runs 11 \
    --side "ours=$build/bench_total-size {}" \
    --side "floor=$build/bench_floor-walk size $(nproc) {}" \
    --side "gdu=gdu -n -p -s -a --no-prefix {}" \
    --side "du=du -s -b {}" \
    --normalise "gdu=awk '{ printf \"%.0f\", \$1 - 4096 * $folder_count + $extra_names }'" \
    --normalise "du=$to_ours" \
    --target floor=1.3 --target gdu=1.0 --target "du=${peer_target:-0.5}" || status=$?
  local one="taskset -c 0"
  python3 "$here/compare.py" "$name-one-cpu" --input "$tree" --empty "$empty" --runs 11 \
    --side "ours=$one $build/bench_total-size {}" \
    --side "floor=$one $build/bench_floor-walk size 1 {}" \
    --side "du=$one du -s -b {}" \
    --normalise "du=$to_ours" \
    --target floor=1.3 || status=$?
  return $status
}
