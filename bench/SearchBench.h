#pragma once

// What the three search benchmarks share: running one search over the tree and printing its hits.

#include <unistd.h>

#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchTree.h"
#include "find_window/FileSystemSearch.h"
#include "files/FileSystems.h"

namespace tavrin::find {

namespace SearchBench {

// `driver generate ROOT` makes the tree; `driver ROOT` searches it and prints the path of every
// hit, one per line, as find and fd do. As in the find window, the search runs on a thread of its
// own and hands each batch of hits to the main thread, which prints them. What the search logs
// goes to standard error instead.
inline int main(int argc, char** argv, const SearchDescriptor& criteria) {
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return bench::generateTree(argv[2], false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [generate] ROOT\n", argv[0]);
        return 2;
    }
    std::fflush(stdout);
    FILE* hits = ::fdopen(::dup(1), "w");
    ::dup2(2, 1);
    if (!hits) return 1;
    // Written in blocks of the floor's size, as it writes its own.
    static char block[64 * 1024];
    ::setvbuf(hits, block, _IOFBF, sizeof block);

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
        // Only this thread writes to the stream.
        for (const Path& hit : batch) {
            const std::string_view path = hit.posixPathView();
            ::fwrite_unlocked(path.data(), 1, path.size(), hits);
            ::fputc_unlocked('\n', hits);
        }
    }
    search.join();
    return std::fclose(hits) == 0 ? 0 : 1;
}

}  // namespace SearchBench

}  // namespace tavrin::find
