// Prints the total size of a folder as the basic attribute view gives it: "<bytes>".
//   bench_total-size FOLDER | generate ROOT
#include "BenchTree.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"

#include <cstdio>
#include <cstring>

using namespace tavrin;

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return bench::generateTree(argv[2], true);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const Path folder(FileSystems::defaultFileSystem(), Path::fileUrlForItem(argv[1]));
    const auto view = folder.fileSystem()->basicAttributes(folder);
    if (!view) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(view->totalSize().actual));
    return 0;
}
