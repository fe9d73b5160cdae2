// Copies a folder as the copy command does (FileSystem::copy): bench_copy-tree FROM TO.
#include "files/FileSystem.h"
#include "files/FileSystems.h"

#include <cstdio>

using namespace tavrin;

// The source path is built with fileUrlForItem, the target with fileUrl and a true flag. Status 2
// means a wrong call, 1 a copy that answered an error, 0 a finished copy.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FROM TO\n", argv[0]);
        return 2;
    }
    const auto fileSystem = FileSystems::defaultFileSystem();
    const Path from(fileSystem, Path::fileUrlForItem(argv[1]));
    const Path to(fileSystem, Path::fileUrl(argv[2], true));
    if (const auto error = fileSystem->copy(from, to)) {
        std::fprintf(stderr, "copy failed: %s\n", error->message().c_str());
        return 1;
    }
    return 0;
}
