// Builds the row of a folder and then every one of its child rows, as an outline does when the
// folder is expanded, and keeps them in the folder's row as the outline does: the peak memory is
// that of a window showing them.
//   bench_folder-children FOLDER
// Prints "<size> <modified, seconds since 1970> <name>" for each child row, for the script to check.
#include <cstdio>

#include "PathLines.h"
#include "list_window/PathListItem.h"
#include "list_window/RowBuilds.h"
#include "files/FileSystems.h"

using namespace tavrin;
using namespace tavrin::list;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const auto folder = PathListItem::make(Path(FileSystems::defaultFileSystem(), Path::fileUrl(argv[1], true)));
    RowBuilds::childrenOf(folder->source(), [&folder](std::vector<Path>, std::vector<PathListItem::Row> rows) {
        for (const auto& child : rows) {
            if (child) bench::printRow(*child);
        }
        folder->appendChildren(std::move(rows));
        return true;
    });
    return 0;
}
