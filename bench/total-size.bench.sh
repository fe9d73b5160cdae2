#!/usr/bin/env bash
# The total size of a folder, against gdu (apparent sizes) and `du -s -b`, on a tree of 1,000,000
# entries (made once, on tmpfs when there is one) and on /usr. Ours counts what lies in the folders
# and a file once for each of its names; du and gdu also count the folders themselves (gdu takes
# each as 4096 bytes) and a file with several names once, so their totals are brought to ours
# before they are compared.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${BUILD_DIR:?}/bench"
base="${TAVRIN_BENCH_SIZE_TREE:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )/tavrin-size-bench}"
if [ ! -e "$base/complete" ]; then
  rm -rf "$base"
  mkdir -p "$base"
  "$build/bench_total-size" generate "$base/tree"
  touch "$base/complete"
fi
mkdir -p "$base/empty"

compare_size() {
  local name="$1" tree="$2"
  local folders folder_count extra_names
  read -r folders folder_count < <(find "$tree" -xdev -type d -printf '%s\n' | awk '{ s += $1; n++ } END { printf "%d %d\n", s, n }')
  extra_names=$(( $(du -s -b -l "$tree" | cut -f1) - $(du -s -b "$tree" | cut -f1) ))
  python3 "$here/compare.py" "$name" --input "$tree" --empty "$base/empty" --runs 11 \
    --side "ours=$build/bench_total-size {}" \
    --side "floor=$build/bench_floor-walk size $(nproc) {}" \
    --side "gdu=gdu -n -p -s -a --no-prefix {}" \
    --side "du=du -s -b {}" \
    --normalise "gdu=awk '{ printf \"%.0f\", \$1 - 4096 * $folder_count + $extra_names }'" \
    --normalise "du=awk '{ printf \"%.0f\", \$1 - $folders + $extra_names }'" \
    --target gdu=1.0 --target du=0.5
}
compare_size total-size "$base/tree"
compare_size total-size-usr /usr
