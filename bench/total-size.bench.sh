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

source "$here/size-compare.sh"
status=0
compare_size total-size "$base/tree" "$base/empty" || status=$?
compare_size total-size-usr /usr "$base/empty" || status=$?
exit $status
