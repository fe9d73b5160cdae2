#pragma once

// The tree the search and size benchmarks walk.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace tavrin::bench {

// 100 folders of 20 of 20 folders (42,100 folders) holding 957,900 files named item<n>.<ext>:
// 1,000,000 entries below the root, the files empty or (withSizes) of up to 64 KiB, sparse, with
// 12 more names for one of them.
inline int generateTree(const std::string& root, bool withSizes) {
    static const char* const extensions[] = {"txt", "jpg", "c", "md", "png", "gz", "json", "log"};
    constexpr int leafFolders = 100 * 20 * 20;
    constexpr long files = 1000000 - leafFolders - 100 * 20 - 100;
    long made = 0;
    int leaf = 0;
    ::mkdir(root.c_str(), 0755);
    for (int a = 0; a < 100; ++a) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/d%02d", root.c_str(), a);
        ::mkdir(path, 0755);
        for (int b = 0; b < 20; ++b) {
            std::snprintf(path, sizeof path, "%s/d%02d/s%02d", root.c_str(), a, b);
            ::mkdir(path, 0755);
            for (int c = 0; c < 20; ++c, ++leaf) {
                std::snprintf(path, sizeof path, "%s/d%02d/s%02d/t%02d", root.c_str(), a, b, c);
                if (::mkdir(path, 0755) != 0 && errno != EEXIST) return 1;
                const long here = files / leafFolders + (leaf < files % leafFolders ? 1 : 0);
                for (long f = 0; f < here; ++f, ++made) {
                    char file[600];
                    std::snprintf(file, sizeof file, "%s/item%07ld.%s", path, made, extensions[made % 8]);
                    const int fd = ::open(file, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                    if (fd < 0) return 1;
                    // Sparse: the sizes cost no memory on tmpfs.
                    const bool sized = !withSizes || ::ftruncate(fd, off_t((made * 2654435761u) % 65536)) == 0;
                    ::close(fd);
                    if (!sized) return 1;
                }
            }
        }
    }
    if (withSizes) {
        // One file with 13 names, each counted, as the folders list them.
        for (int link = 1; link < 13; ++link) {
            char name[600];
            std::snprintf(name, sizeof name, "%s/d00/s00/t00/linked%02d", root.c_str(), link);
            char target[600];
            std::snprintf(target, sizeof target, "%s/d00/s00/t00/item0000001.jpg", root.c_str());
            if (::link(target, name) != 0) return 1;
        }
    }
    return 0;
}

}  // namespace tavrin::bench
