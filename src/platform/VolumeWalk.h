#pragma once

#include <sys/types.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/ExtendedAttributesVolume.h"
#include "platform/WalkFilter.h"

namespace tavrin {

class DirectoryEntries;
class FileDescriptor;

// The folder walk behind the catalog search: worker threads list folders with getdents64 (the file
// type comes from the directory entry; stat only where the file system does not give it), keep the
// entries the filter lets through and queue them, while the caller takes them one by one at its
// own pace. Symbolic links are never followed and folders on other devices never entered; each
// folder is opened relative to the one above it, so a tree deeper than PATH_MAX is walked whole.
// The workers stay a bounded number of listings ahead, so a paused search holds little memory.
class VolumeWalk {
public:
    using FinderInfoBytes = std::array<unsigned char, 32>;
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    struct Item {
        std::string_view directory;  // the folder holding it ("" for the starting item of "/")
        std::string_view name;
        uint64_t inode;
        bool isDirectory;
        const FinderInfoBytes* finderInfo;  // null when it was not read
    };

    enum class Next {
        item,
        exhausted,
        timedOut
    };

    // Starts below `root` (the starting item itself comes first). Null with `error` set when the
    // start cannot be read, ENOTSUP when it lies on a pseudo file system, or ENOMEM when no thread
    // can be made.
    static std::unique_ptr<VolumeWalk> start(const std::string& root, WalkFilter filter, unsigned threads,
                                             std::error_code& error);
    ~VolumeWalk();
    VolumeWalk(const VolumeWalk&) = delete;
    VolumeWalk& operator=(const VolumeWalk&) = delete;

    dev_t device() const { return device_; }

    // The path of `name` in `directory` ("" for none).
    static std::string joined(std::string_view directory, std::string_view name);

    // The next entry, waiting for the workers until `deadline` at most; `advance` moves past it.
    // Items stay valid until `releaseTaken`.
    Next next(const Deadline& deadline, Item& item);
    void advance() { ++position_; }
    void releaseTaken();

private:
    // A folder's path, made once when the folder is found and shared by its listings and by the
    // folders waiting below it, so that a deep tree's long paths are neither copied per listing
    // nor kept twice. The first subfolder found of a folder whose path ends the bytes written so
    // far writes its name on after them, in the same buffer, when it has room: a chain of folders
    // shares a few buffers, not one each. Bytes once written never change, but for the NUL that
    // ends a folder's path, needed only to open it, before any subfolder of it is found.
    struct FolderPath {
        std::shared_ptr<size_t[]> buffer;  // [0]: where the bytes written so far end; the bytes follow
        size_t length = 0;
        size_t capacity = 0;
        const char* data() const { return reinterpret_cast<const char*>(buffer.get() + 1); }
        std::string_view view() const { return {data(), length}; }
        // `name` in `directory`, joined as `joined` joins them (no name: `directory` alone).
        static FolderPath of(const FolderPath& directory, std::string_view name);
        static FolderPath of(std::string_view directory, std::string_view name);
    };
    struct Listing {
        struct Entry {
            uint32_t nameOffset;
            uint16_t nameLength;
            bool isDirectory;
            bool hasFinderInfo;
            uint64_t inode;
            FinderInfoBytes finderInfo;
        };
        FolderPath directory;
        std::string names;
        std::vector<Entry> entries;
    };
    struct Verdict {
        bool matches = false;
        bool descends = false;
        bool testsFlagsOnceOpen = false;  // descends unless its Finder flags, read once it is open, say not
    };
    // A folder still to be listed: its name in the open folder above it (the root: its path as
    // given, resolved like any path argument). Folders are never reached by path below the root,
    // so depth is no limit; a folder's descriptor stays open while subfolders of it wait.
    struct PendingFolder {
        std::shared_ptr<const FileDescriptor> parent;
        FolderPath path;
        size_t nameAt;
        bool testsFlagsOnceOpen;  // entered only if its Finder flags allow, read once it is open
    };

    VolumeWalk(WalkFilter filter, dev_t device, ExtendedAttributes::VolumeKind kind, std::string root);
    using Listings = std::vector<std::unique_ptr<Listing>>;

    // What each worker runs on its walker: the walk, then its leaving.
    void work();
    // The same on a thread of the walk's own, for a walk that has only one worker (see start).
    void workAlone();
    void run();
    // A worker's last step: counted out, the walk's end told when it was the last.
    void leave();
    // Lists one folder into `listings` (filling `spares` first) and adds its subfolders to `folders`.
    void list(PendingFolder pending, DirectoryEntries& reader, Listings& listings, std::vector<PendingFolder>& folders,
              Listings& spares);
    // With the lock held: queues what a worker listed and the folders it found below, and starts
    // a worker for folders no idle one takes (the lock is let go meanwhile).
    void publish(std::unique_lock<std::mutex>& lock, Listings& listings, std::vector<PendingFolder>& folders,
                 unsigned finished);
    // `readFinderInfo()` answers the entry's FinderInfoBytes, read only when the filter needs them.
    // With `mayTestOnceOpen`, a folder that is no hit is judged by its name alone, and its flags
    // are tested once it is open (Verdict::testsFlagsOnceOpen).
    template <typename ReadFinderInfo>
    Verdict judge(std::string_view name, bool isDirectory, bool mayTestOnceOpen,
                  std::optional<FinderInfoBytes>& finderInfo, ReadFinderInfo&& readFinderInfo) const;
    // With the lock held: starts one more worker when folders wait that no idle worker will take,
    // and the walk may have more (the lock is let go meanwhile).
    void startWorkerForUnserved(std::unique_lock<std::mutex>& lock);
    // Whether a folder with these Finder flags is entered.
    bool entersByFlags(const FinderInfoBytes& info) const;
    // With the lock held: waits until `entries` are queued or the walk is over, or until `until`;
    // false when the time ran out first.
    bool waitForEntries(std::unique_lock<std::mutex>& lock, size_t entries, const Deadline& until);
    // What could not be read is logged once for the whole walk, when it ends.
    void noteUnreadable(const std::string& path, std::error_code error);
    static void add(Listing& listing, std::string_view name, uint64_t inode, bool isDirectory,
                    const std::optional<FinderInfoBytes>& finderInfo);

    const WalkFilter filter_;
    const dev_t device_;
    // Where the volume walked keeps the Mac's attributes, decided once for the whole walk: every
    // folder listed lies on the root's mount.
    const ExtendedAttributes::VolumeKind kind_;
    const std::string root_;

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable listingAvailable_;
    std::condition_variable spaceAvailable_;
    std::vector<PendingFolder> pending_;
    std::deque<std::unique_ptr<Listing>> listings_;
    size_t queuedEntries_ = 0;  // in listings_
    Listings spare_;            // emptied listings for the workers to fill again
    size_t unreadable_ = 0;
    std::string firstUnreadable_;
    std::error_code firstError_;
    unsigned busy_ = 0;
    unsigned idleWorkers_ = 0;
    unsigned blockedWorkers_ = 0;
    size_t callerWants_ = 0;  // queued entries that wake the waiting caller; 0: it is not waiting
    std::atomic<bool> stopping_{false};
    unsigned runningWorkers_ = 0;  // the workers not yet ended
    unsigned mostWorkers_ = 1;     // how many may run at once
    std::condition_variable workersEnded_;
    std::thread soleWorker_;  // the one worker of a walk that keeps its own descriptor table

    // The caller's side, touched only by the caller.
    std::deque<std::unique_ptr<Listing>> ready_;
    std::vector<std::unique_ptr<Listing>> taken_;
    std::vector<std::unique_ptr<Listing>> released_;  // emptied, for spare_ at the next lock
    const Listing* current_ = nullptr;
    size_t position_ = 0;
};

}  // namespace tavrin
