#pragma once

// What the three search benchmarks share: making the tree and running one search over it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "find_window/FileSystemSearch.h"
#include "files/FileSystems.h"

namespace tavrin::find {

namespace SearchBench {

// 100 folders of 20 of 20 folders (42,100 folders) holding 957,900 files named item<n>.<ext>:
// 1,000,000 entries below the root.
inline int generate(const std::string& root) {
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
                    ::close(fd);
                }
            }
        }
    }
    return 0;
}

// `driver generate ROOT` makes the tree; `driver ROOT` searches it and prints the path of every
// hit, one per line, as find and fd do. As in the find window, the search runs on a thread of its
// own and hands each batch of hits to the main thread, which prints them. What the search logs
// goes to standard error instead.
inline int main(int argc, char** argv, const SearchDescriptor& criteria) {
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return generate(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [generate] ROOT\n", argv[0]);
        return 2;
    }
    std::fflush(stdout);
    FILE* hits = ::fdopen(::dup(1), "w");
    ::dup2(2, 1);
    if (!hits) return 1;

    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::vector<Path>> batches;
    bool finished = false;
    const Path root(FileSystems::defaultFileSystem(), Path::fileUrl(argv[1], true));
    auto operation = executeSearch(root, criteria, [&](std::vector<Path> batch) {
        const std::lock_guard lock(mutex);
        batches.push_back(std::move(batch));
        arrived.notify_one();
    });
    std::thread search([&] {
        operation->start();
        const std::lock_guard lock(mutex);
        finished = true;
        arrived.notify_one();
    });
    for (;;) {
        std::unique_lock lock(mutex);
        arrived.wait(lock, [&] { return finished || !batches.empty(); });
        if (batches.empty()) break;
        std::vector<Path> batch = std::move(batches.front());
        batches.pop_front();
        lock.unlock();
        for (const Path& hit : batch) {
            const std::string path = hit.posixPath();
            std::fwrite(path.data(), 1, path.size(), hits);
            std::fputc('\n', hits);
        }
    }
    search.join();
    return std::fclose(hits) == 0 ? 0 : 1;
}

}  // namespace SearchBench

}  // namespace tavrin::find
