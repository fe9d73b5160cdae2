// How soon a search hands its first hits on, inside one folder of 1,000,000 files of which one in
// a thousand is a .txt file.
//   bench_search-first-hits generate FOLDER | FOLDER RUNS
// Prints "search-first-hits: first-hits-ms=X target<=20 ok|MISS", X the longest of RUNS searches
// from the walk's start to the first batch handed on; exits 3 on a miss.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "find_window/FileSystemSearch.h"
#include "files/FileSystems.h"

using namespace tavrin;
using namespace tavrin::find;
using Clock = std::chrono::steady_clock;

namespace {

int generate(const char* root) {
    if (::mkdir(root, 0755) != 0) return 1;
    const int folder = ::open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return 1;
    for (long i = 0; i < 1000000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "item%07ld.%s", i, i % 1000 == 500 ? "txt" : "dat");
        const int fd = ::openat(folder, name, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0) return 1;
        ::close(fd);
    }
    ::close(folder);
    return 0;
}

// Milliseconds from the search's start to its first batch of hits; the search is then cancelled.
double firstHitsAfter(const Path& root) {
    SearchDescriptor criteria;
    criteria.extension = SearchDescriptor::Extension{QStringLiteral("txt"), false};
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<Clock::time_point> first;
    auto operation = executeSearch(root, criteria, [&](std::vector<Path>) {
        const std::lock_guard lock(mutex);
        if (!first) first = Clock::now();
        arrived.notify_one();
    });
    const auto start = Clock::now();
    std::thread search([&] { operation->start(); });
    {
        std::unique_lock lock(mutex);
        arrived.wait(lock, [&] { return first.has_value(); });
    }
    operation->cancel();
    search.join();
    return std::chrono::duration<double, std::milli>(*first - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return generate(argv[2]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s generate FOLDER | FOLDER RUNS\n", argv[0]);
        return 2;
    }
    // What the search prints goes to standard error.
    std::fflush(stdout);
    const int report = ::dup(1);
    ::dup2(2, 1);
    const Path root(FileSystems::defaultFileSystem(), Path::fileUrl(argv[1], true));
    double longest = 0;
    for (int run = 0; run < std::atoi(argv[2]); ++run) longest = std::max(longest, firstHitsAfter(root));
    const bool ok = longest <= 20;
    dprintf(report, "search-first-hits: first-hits-ms=%.1f target<=20 %s\n", longest, ok ? "ok" : "MISS");
    return ok ? 0 : 3;
}
