#include "platform/TreeSize.h"

#include "platform/DirectoryEntries.h"
#include "platform/ExtendedAttributes.h"
#include "platform/ExtendedAttributesOfEntries.h"
#include "platform/ExtendedAttributesSidecar.h"
#include "platform/FileDescriptor.h"
#include "platform/Log.h"
#include "platform/OwnDescriptorTable.h"
#include "platform/SystemError.h"
#include "utilities/Walkers.h"
#include "utilities/WorkStack.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

// A folder still to be read. A folder waiting with the thread that found it is opened relative to
// the folder above it, held open meanwhile; one handed to any thread is opened by its path below
// the root, as each walker but the calling thread keeps a descriptor table of its own, in which
// the folder above means nothing.
struct PendingFolder {
    std::shared_ptr<const FileDescriptor> parent;  // null once handed on
    std::string path;                              // for the log; reaching it by path would stop at PATH_MAX
    size_t nameAt;                                 // its name in `path`; without `parent`, its path below the root
};

// Folders are handed out to a few threads from one stack, so that a tree is read by several
// getdents64 and statx streams at once; each folder is read whole by one thread, which goes on
// with the last subfolder it found and hands the others on. A tree of many small folders opens
// and closes a descriptor per folder, and threads sharing one descriptor table spend most of
// such a walk waiting for its lock: so every walker but the calling thread is a thread of the
// walk's own that keeps a table holding only the root (OwnDescriptorTable), and the folders
// handed on go by their path below the root, opened so that no part of it may be a link. A
// folder whose path from the root is longer than one call takes stays with the thread that
// found it, opened relative to the folder above it, so depth is no limit.
class Walk {
    // What one thread holds: its listing buffer, and where each device met keeps the Mac's
    // attributes, decided for its first file (by the extended-attribute layer, once per mount) and
    // for a device that refuses a user attribute (vfat, exFAT, some network shares): its "._" files.
    struct Reader {
        struct Device {
            uint64_t device;
            ExtendedAttributes::VolumeKind kind;
            // Once a read of a user attribute was not refused, the files' attribute names are
            // listed first, which costs less than the read for the many that have none.
            bool listsFirst;
        };
        DirectoryEntries entries;
        std::vector<Device> devices;
        std::vector<PendingFolder> own;    // folders this thread reads next, the next at the back
        std::vector<PendingFolder> found;  // in the folder just read
        std::vector<PendingFolder> handedOn;

        Device* deviceOf(uint64_t device) {
            for (Device& known : devices)
                if (known.device == device) return &known;
            return nullptr;
        }
    };

public:
    explicit Walk(const std::string& root)
        : root_(root), belowRootAt_(root.size() + 1), fork_(ExtendedAttributes::resourceFork),
          stack_([this](std::function<void()> serve) { return startWalker(std::move(serve)); }) {}

    int64_t run() {
        std::error_code error;
        rootFolder_ = FileDescriptor::openFolderToListAt(AT_FDCWD, root_.c_str(), O_NOFOLLOW, error);
        if (!rootFolder_) {
            if (error != std::errc::no_such_file_or_directory) noteUnreadable(root_, error);
        } else {
            // The walk waits on getdents64 and statx more than it computes: one thread for every
            // processor the process may use keeps that many requests in flight. Where the kernel
            // cannot open a folder by its path below the root safely (openat2), the calling
            // thread reads the tree alone.
            unsigned threads = Walkers::usableProcessors();
            if (threads > 1) {
                FileDescriptor::openFolderToListBelow(rootFolder_.get(), ".", error);
                if (error == std::errc::function_not_supported) threads = 1;
            }
            handsOn_ = threads > 1;
            // The root is read through the descriptor just opened, which the walk holds.
            stack_.push({std::shared_ptr<const FileDescriptor>(std::shared_ptr<const FileDescriptor>(), &rootFolder_),
                         root_, root_.size()});
            stack_.run(
                threads, [] { return Reader(); },
                [this](Reader& reader, PendingFolder folder) { readFrom(std::move(folder), reader); });
        }
        for (std::thread& walker : walkers_) walker.join();
        Log::writeKept(keptLines_);
        if (unreadable_ > 0) {
            LOG_WARNING("the total leaves out what could not be read. folder=" + root_ + " count=" +
                        std::to_string(unreadable_) + " first=" + firstUnreadable_ + " error=" + firstError_.message());
        }
        return total_.load();
    }

private:
    // Reads `first` and the folders below it that this thread keeps.
    void readFrom(PendingFolder first, Reader& reader) {
        reader.own.push_back(std::move(first));
        while (!reader.own.empty()) {
            PendingFolder folder = std::move(reader.own.back());
            reader.own.pop_back();
            total_ += readFolder(std::move(folder), reader, reader.found);
            if (reader.found.empty()) continue;
            reader.own.push_back(std::move(reader.found.back()));
            reader.found.pop_back();
            for (PendingFolder& subfolder : reader.found) {
                if (handsOn_ && subfolder.path.size() - belowRootAt_ < PATH_MAX) {
                    subfolder.parent.reset();
                    subfolder.nameAt = belowRootAt_;
                    reader.handedOn.push_back(std::move(subfolder));
                } else {
                    reader.own.push_back(std::move(subfolder));
                }
            }
            reader.found.clear();
            if (!reader.handedOn.empty()) stack_.share(reader.handedOn);
        }
    }

    // A walker of this walk's own: its descriptor table holds the root alone, and what it would
    // log is kept for the calling thread to write.
    bool startWalker(std::function<void()> serve) {
        std::thread walker;
        try {
            walker = std::thread([this, serve = std::move(serve)] {
                OwnDescriptorTable::keepOnly(rootFolder_.get());
                Log::KeptLines kept;
                serve();
                std::vector<Log::KeptLines::Line> lines = kept.take();
                const std::lock_guard lock(mutex_);
                std::move(lines.begin(), lines.end(), std::back_inserter(keptLines_));
            });
        } catch (const std::system_error&) {
            return false;
        }
        const std::lock_guard lock(mutex_);
        walkers_.push_back(std::move(walker));
        return true;
    }

    // The sizes of the folder's own entries; its subfolders are added to `subfolders`. What
    // cannot be read adds nothing, and is noted.
    int64_t readFolder(PendingFolder pending, Reader& reader, std::vector<PendingFolder>& subfolders) {
        // A folder listed a moment ago may have been replaced by a link since: never follow it.
        std::error_code error;
        const char* below = pending.path.c_str() + pending.nameAt;
        const char* name = *below ? below : ".";  // the root
        auto folder = std::make_shared<const FileDescriptor>(
            pending.parent ? FileDescriptor::openFolderToListAt(pending.parent->get(), name, O_NOFOLLOW, error)
                           : FileDescriptor::openFolderToListBelow(rootFolder_.get(), name, error));
        pending.parent.reset();  // the folder above may close now, unless others still wait on it
        if (!*folder) {
            if (error != std::errc::no_such_file_or_directory) noteUnreadable(pending.path, error);
            return 0;
        }
        int64_t sum = 0;
        if (firstVisit(folder->get())) {
            error = reader.entries.forEach(folder->get(), [&](const DirectoryEntry& entry) {
                sum += entrySize(folder, pending.path, entry, reader, subfolders);
            });
            if (error) noteUnreadable(pending.path, error);
        }
        return sum;
    }

    int64_t entrySize(const std::shared_ptr<const FileDescriptor>& folder, const std::string& path,
                      const DirectoryEntry& entry, Reader& reader, std::vector<PendingFolder>& subfolders) {
        const char* name = entry.name;
        const auto addSubfolder = [&] { subfolders.push_back({folder, path + '/' + name, path.size() + 1}); };
        if (entry.type == DT_DIR) {
            addSubfolder();
            return 0;
        }
        struct statx status {};
        const unsigned mask = entry.type == DT_UNKNOWN ? STATX_SIZE | STATX_TYPE : STATX_SIZE;
        if (statx(folder->get(), name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &status) != 0) {
            if (errno != ENOENT) noteUnreadable(path + '/' + name, lastSystemError());
            return 0;
        }
        if (entry.type == DT_UNKNOWN && S_ISDIR(status.stx_mode)) {
            addSubfolder();
            return 0;
        }
        const bool regular = entry.type == DT_REG || (entry.type == DT_UNKNOWN && S_ISREG(status.stx_mode));
        return regular ? regularFileSize(folder->get(), name, status, reader) : int64_t(status.stx_size);
    }

    // A regular file's data and resource fork; nothing for a "._" file where the volume keeps its
    // items' metadata in such files, whose fork is counted with the item beside it.
    int64_t regularFileSize(int folder, const char* name, const struct statx& status, Reader& reader) {
        using ExtendedAttributes::VolumeKind;
        const uint64_t device = uint64_t(status.stx_dev_major) << 32 | status.stx_dev_minor;
        Reader::Device* known = reader.deviceOf(device);
        if (!known) {
            const auto volume = ExtendedAttributes::volumeAt(folder, name);
            const VolumeKind kind = volume ? volume->kind : VolumeKind::userNames;
            reader.devices.push_back({device, kind, false});
            known = &reader.devices.back();
        }
        if (known->kind == VolumeKind::noAttributes && ExtendedAttributes::isSidecarOfItem(folder, name))
            return 0;
        ssize_t fork = known->listsFirst ? fork_.readIfListed(known->kind, folder, name, nullptr, 0)
                                         : fork_.read(known->kind, folder, name, nullptr, 0);
        if (fork < 0 && errno == EOPNOTSUPP && known->kind == VolumeKind::userNames) {
            known->kind = VolumeKind::noAttributes;
            known->listsFirst = true;
            fork = fork_.read(known->kind, folder, name, nullptr, 0);
        } else {
            known->listsFirst = true;
        }
        return int64_t(status.stx_size) + (fork > 0 ? int64_t(fork) : 0);
    }

    // A folder reached twice (only bind mounts can do that without following links) counts once.
    // The folders seen are kept in shards by inode, each under its own lock, so that threads
    // reading neighbouring folders seldom wait for one another.
    bool firstVisit(int fd) {
        struct stat own {};
        if (fstat(fd, &own) != 0) return false;
        VisitedShard& shard = visited_[own.st_ino % visitedShards];
        const std::lock_guard lock(shard.mutex);
        return shard.folders.insert(FolderIdentity{uint64_t(own.st_dev), uint64_t(own.st_ino)}).second;
    }

    // What could not be read is logged once for the whole walk, with the first of it.
    void noteUnreadable(const std::string& path, std::error_code error) {
        const std::lock_guard lock(mutex_);
        if (unreadable_++ == 0) {
            firstUnreadable_ = path;
            firstError_ = error;
        }
    }

    const std::string root_;
    const size_t belowRootAt_;  // where a path below the root begins in the path of a folder inside
    const ExtendedAttributes::AttributeOfEntries fork_;
    FileDescriptor rootFolder_;
    bool handsOn_ = false;
    WorkStack<PendingFolder> stack_;
    std::vector<std::thread> walkers_;
    std::vector<Log::KeptLines::Line> keptLines_;
    struct FolderIdentity {
        uint64_t device;
        uint64_t inode;
        bool operator==(const FolderIdentity&) const = default;
    };
    struct FolderIdentityHash {
        size_t operator()(const FolderIdentity& folder) const { return folder.inode * 31 + folder.device; }
    };
    struct VisitedShard {
        std::mutex mutex;
        std::unordered_set<FolderIdentity, FolderIdentityHash> folders;
    };
    static constexpr size_t visitedShards = 64;

    std::mutex mutex_;
    std::array<VisitedShard, visitedShards> visited_;
    std::atomic<int64_t> total_{0};
    size_t unreadable_ = 0;
    std::string firstUnreadable_;
    std::error_code firstError_;
};

}  // namespace

namespace TreeSize {

int64_t sumOfSizes(const std::string& folder) { return Walk(folder).run(); }

}  // namespace TreeSize

}  // namespace tavrin
