#!/usr/bin/env bash
# The total size of a folder, as total-size, on 200,000 folders of one file.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/shape-trees.sh"
source "$here/size-compare.sh"
tree="$(shape_tree folders)"
peer_target=1.0
compare_size total-size-folders "$tree" "$shapes_base/empty"
