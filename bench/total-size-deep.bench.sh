#!/usr/bin/env bash
# The total size of a folder, as total-size, on a chain of 2,000 folders.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/shape-trees.sh"
source "$here/size-compare.sh"
tree="$(shape_tree deep)"
peer_target=1.0
compare_size total-size-deep "$tree" "$shapes_base/empty"
