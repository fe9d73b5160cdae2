#include "platform/TreeSize.h"

#include "platform/DirectoryEntries.h"
#include "platform/ExtendedAttributes.h"
#include "platform/FileDescriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

// getxattrat (Linux 6.13) reads an attribute relative to an open folder, sparing the path walk
// that lgetxattr makes for every file. Older kernels answer ENOSYS, and a seccomp filter that
// does not know the call may answer EPERM: the walk then falls back. Older headers lack the
// number, which is the same on every architecture since the numbers were unified.
#ifdef SYS_getxattrat
constexpr long kGetxattrat = SYS_getxattrat;
#else
constexpr long kGetxattrat = 464;
#endif
struct XattrArgs {
    uint64_t value;
    uint32_t size;
    uint32_t flags;
};
std::atomic<bool> getxattratAvailable{true};

// Folders are handed out to a few threads from one stack, so that a tree is read by several
// getdents64 and statx streams at once; each folder is read whole by one thread.
class Walk {
public:
    explicit Walk(const std::string& root)
        : forkName_(ExtendedAttributes::linuxName(ExtendedAttributes::resourceFork)) {
        pending_.push_back(root);
    }

    int64_t run() {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        std::vector<std::thread> helpers;
        try {
            for (unsigned i = 1; i < threads; ++i) helpers.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // No more threads to be had: the ones already running and this one do the walk.
        }
        work();
        for (std::thread& helper : helpers) helper.join();
        return total_.load();
    }

private:
    void work() {
        DirectoryEntries reader;
        std::vector<std::string> subfolders;
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !pending_.empty() || busy_ == 0; });
            if (pending_.empty()) break;
            std::string folder = std::move(pending_.back());
            pending_.pop_back();
            ++busy_;
            lock.unlock();
            subfolders.clear();
            total_ += readFolder(folder, reader, subfolders);
            lock.lock();
            for (std::string& subfolder : subfolders) pending_.push_back(std::move(subfolder));
            --busy_;
            changed_.notify_all();
        }
    }

    // The sizes of the folder's own entries; its subfolders are added to `subfolders`. What
    // cannot be read adds nothing.
    int64_t readFolder(const std::string& path, DirectoryEntries& reader, std::vector<std::string>& subfolders) {
        // A folder listed a moment ago may have been replaced by a link since: never follow it.
        std::error_code error;
        const FileDescriptor folder = FileDescriptor::openFolderAt(AT_FDCWD, path.c_str(), O_NOFOLLOW, error);
        if (!folder) return 0;
        int64_t sum = 0;
        if (firstVisit(folder.get())) {
            reader.forEach(folder.get(), [&](const DirectoryEntry& entry) {
                sum += entrySize(folder.get(), path, entry, subfolders);
            });
        }
        return sum;
    }

    int64_t entrySize(int folderFd, const std::string& folder, const DirectoryEntry& entry,
                      std::vector<std::string>& subfolders) {
        const char* name = entry.name;
        if (entry.type == DT_DIR) {
            subfolders.push_back(folder + '/' + name);
            return 0;
        }
        struct statx status {};
        const unsigned mask = entry.type == DT_UNKNOWN ? STATX_SIZE | STATX_TYPE : STATX_SIZE;
        if (statx(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status) != 0) return 0;
        if (entry.type == DT_UNKNOWN && S_ISDIR(status.stx_mode)) {
            subfolders.push_back(folder + '/' + name);
            return 0;
        }
        const bool regular = entry.type == DT_REG || (entry.type == DT_UNKNOWN && S_ISREG(status.stx_mode));
        const int64_t fork = regular ? forkSize(folderFd, folder, name) : 0;
        return int64_t(status.stx_size) + fork;
    }

    int64_t forkSize(int folderFd, const std::string& folder, const char* name) const {
        if (getxattratAvailable.load(std::memory_order_relaxed)) {
            XattrArgs args{};
            const long size = syscall(kGetxattrat, folderFd, name, AT_SYMLINK_NOFOLLOW, forkName_.c_str(), &args, sizeof args);
            if (size >= 0) return size;
            if (errno != ENOSYS && errno != EPERM) return 0;
            getxattratAvailable = false;
        }
        const ssize_t size = lgetxattr((folder + '/' + name).c_str(), forkName_.c_str(), nullptr, 0);
        return size > 0 ? size : 0;
    }

    // A folder reached twice (only bind mounts can do that without following links) counts once.
    bool firstVisit(int fd) {
        struct stat own {};
        if (fstat(fd, &own) != 0) return false;
        const std::lock_guard lock(mutex_);
        return visited_.emplace(uint64_t(own.st_dev), uint64_t(own.st_ino)).second;
    }

    const std::string forkName_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> pending_;
    int busy_ = 0;
    std::set<std::pair<uint64_t, uint64_t>> visited_;
    std::atomic<int64_t> total_{0};
};

}  // namespace

namespace TreeSize {

int64_t sumOfSizes(const std::string& folder) { return Walk(folder).run(); }

}  // namespace TreeSize

}  // namespace tavrin
