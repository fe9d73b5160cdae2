// Builds the row of a folder and then every one of its child rows, as an outline does when the
// folder is expanded and scrolled through.
//   bench_folder-children FOLDER
// Prints "rows=<children built> bytes=<sum of their sizes>" so the script can check the work.
#include <cstdio>

#include "list_window/PathListItem.h"
#include "files/FileSystems.h"

using namespace tavrin;
using namespace tavrin::list;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const auto folder = PathListItem::make(Path(FileSystems::defaultFileSystem(), Path::fileUrl(argv[1], true)));
    long long built = 0;
    long long bytes = 0;
    for (int64_t i = 0; i < folder->childCount(); ++i) {
        const auto child = folder->child(i);
        if (!child) continue;
        ++built;
        bytes += child->byteCount() > 0 ? child->byteCount() : 0;
    }
    std::printf("rows=%lld bytes=%lld\n", built, bytes);
    return 0;
}
