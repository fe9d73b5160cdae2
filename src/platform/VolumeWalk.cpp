#include "platform/VolumeWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <linux/openat2.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "formats/FinderInfo.h"
#include "platform/DirectoryEntries.h"
#include "platform/ExtendedAttributes.h"
#include "platform/ExtendedAttributesOfEntries.h"
#include "platform/ExtendedAttributesSidecar.h"
#include "platform/FileDescriptor.h"
#include "platform/Log.h"
#include "platform/OwnDescriptorTable.h"
#include "platform/PackageExtensions.h"
#include "platform/PseudoFileSystems.h"
#include "platform/WithoutTrailingSlash.h"
#include "utilities/Walkers.h"

namespace tavrin {

namespace {

// What the workers list ahead of the caller at most: entries (a few MB of names), and listings,
// each one getdents64 buffer's worth of a folder at most. A tree of small folders with a few hits
// each fills the queue by listings first; the caller takes them in bursts of hits.
constexpr size_t maximumQueuedEntries = 65536;
constexpr size_t maximumQueuedListings = 4096;

// Listings the caller is done with go back to the workers to be filled again, so that neither
// side allocates or frees one for every folder (and the caller never frees what a worker
// allocated). Only small ones are kept, and only so many: a few hundred KB at most.
constexpr size_t maximumSpareListings = 256;
constexpr size_t largestSpareEntries = 256;
constexpr size_t largestSpareNames = 8192;
constexpr size_t sparesTakenAtOnce = 16;

// A worker still listing a folder shares the folders found in it once it holds this many.
constexpr size_t foldersSharedEarly = 64;

// Folders a worker takes from the shared queue at once at most, while many wait; and the folders
// it lists one after another without the lock at most (as many listings kept back), which also
// bounds how long a hit found in one of them waits to be queued for the caller.
constexpr size_t foldersTakenAtOnce = 16;
constexpr size_t foldersListedWithoutLock = 16;

// The caller waits this long at most for a batch's worth (each wait wakes it, and on a single
// processor sets the walker aside, once).
constexpr size_t callerBatchEntries = 2048;
constexpr auto callerBatchWait = std::chrono::milliseconds(3);

// The big-endian Finder flags word at bytes 8-9.
bool hasFlag(const VolumeWalk::FinderInfoBytes& info, FinderInfo::Flag flag) {
    return ((info[8] << 8 | info[9]) & flag) != 0;
}

const ExtendedAttributes::AttributeOfEntries& finderInfoAttribute() {
    static const ExtendedAttributes::AttributeOfEntries attribute(ExtendedAttributes::finderInfo);
    return attribute;
}

// The Finder information an attribute read answers (`read(value, size)`, as lgetxattr); zeros
// when there is none.
template <typename Read>
VolumeWalk::FinderInfoBytes finderInfoRead(Read&& read) {
    VolumeWalk::FinderInfoBytes bytes{};
    ssize_t size = read(bytes.data(), bytes.size());
    if (size < 0 && errno == ERANGE) {
        std::vector<unsigned char> larger(64 * 1024);
        size = read(larger.data(), larger.size());
        if (size > 0) std::memcpy(bytes.data(), larger.data(), bytes.size());
    }
    if (size < 0) bytes.fill(0);
    return bytes;
}

// The Finder information of `name` in `folder` (AT_FDCWD: `name` is a path), the item's own (a
// link's, not its target's), on a volume of the kind `kind`; zeros when it has none.
VolumeWalk::FinderInfoBytes readFinderInfo(ExtendedAttributes::VolumeKind kind, int folder, const char* name) {
    return finderInfoRead(
        [&](void* value, size_t size) { return finderInfoAttribute().read(kind, folder, name, value, size); });
}

// The same of the folder `name` in `folder` that is open as `opened`, by its descriptor.
VolumeWalk::FinderInfoBytes readFinderInfoOfOpened(ExtendedAttributes::VolumeKind kind, int opened, int folder,
                                                   const char* name) {
    return finderInfoRead([&](void* value, size_t size) {
        return finderInfoAttribute().readOfOpened(kind, opened, folder, name, value, size);
    });
}

bool isDotName(std::string_view name) { return name == "." || name == ".."; }

// Older kernels lack openat2 (ENOSYS): from then on folders are opened with openat and their
// device compared.
std::atomic<bool> openat2Available{true};

// A folder below the root, opened only while it stays on the root's mount: a mount point fails
// with EXDEV, a bind mount of a folder of the same device too, which the device alone cannot tell
// apart and which could lead the walk back into a folder above. Answers -1 with errno, or -2 when
// openat2 is not to be had.
int openFolderOnMount(int above, const char* name) {
    if (!openat2Available.load(std::memory_order_relaxed)) return -2;
    struct open_how how {};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_XDEV;
    long fd;
    do {
        fd = ::syscall(SYS_openat2, above, name, &how, sizeof how);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOSYS) {
        openat2Available = false;
        return -2;
    }
    return int(fd);
}

// The starting path without trailing separators, split into the folder above it and its name.
std::pair<std::string, std::string> splitStart(const std::string& start) {
    const std::string root = withoutTrailingSlash(start);
    if (root == "/") return {"", "/"};
    const size_t slash = root.rfind('/');
    if (slash == std::string::npos) return {"", root};
    return {slash == 0 ? "/" : root.substr(0, slash), root.substr(slash + 1)};
}

}  // namespace

std::string VolumeWalk::joined(std::string_view directory, std::string_view name) {
    std::string path;
    path.reserve(directory.size() + 1 + name.size());
    path.append(directory);
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

VolumeWalk::FolderPath VolumeWalk::FolderPath::of(const FolderPath& directory, std::string_view name) {
    const std::string_view above = directory.buffer ? directory.view() : std::string_view();
    const bool separated = above.empty() || above.back() == '/' || name.empty();
    const size_t length = above.size() + (separated ? 0 : 1) + name.size();
    if (directory.buffer && length < directory.capacity) {
        // Looked at first, so that the many subfolders of a wide folder, found by several
        // workers, do not each take the buffer's line for a write that cannot succeed.
        const std::atomic_ref<size_t> written(directory.buffer[0]);
        size_t end = directory.length;
        if (written.load(std::memory_order_relaxed) == end && written.compare_exchange_strong(end, length)) {
            char* at = const_cast<char*>(directory.data()) + directory.length;
            if (!separated) *at++ = '/';
            *std::copy(name.begin(), name.end(), at) = '\0';
            return {directory.buffer, length, directory.capacity};
        }
    }
    // Room for a few levels more, so that a chain of folders seldom needs another buffer.
    const size_t capacity = length + 1 + std::max<size_t>(64, length / 2);
    std::shared_ptr<size_t[]> buffer =
        std::make_shared_for_overwrite<size_t[]>(1 + (capacity + sizeof(size_t) - 1) / sizeof(size_t));
    buffer[0] = length;
    char* at = std::copy(above.begin(), above.end(), reinterpret_cast<char*>(buffer.get() + 1));
    if (!separated) *at++ = '/';
    *std::copy(name.begin(), name.end(), at) = '\0';
    return {std::move(buffer), length, capacity};
}

VolumeWalk::FolderPath VolumeWalk::FolderPath::of(std::string_view directory, std::string_view name) {
    FolderPath path = of(FolderPath{}, directory);
    return name.empty() ? path : of(path, name);
}

VolumeWalk::VolumeWalk(WalkFilter filter, dev_t device, ExtendedAttributes::VolumeKind kind, std::string root)
    : filter_(std::move(filter)), device_(device), kind_(kind), root_(std::move(root)) {}

std::unique_ptr<VolumeWalk> VolumeWalk::start(const std::string& root, WalkFilter filter, unsigned threads,
                                              std::error_code& error) {
    struct stat status {};
    if (::stat(root.c_str(), &status) != 0) {
        error = lastSystemError();
        return nullptr;
    }
    const bool isDirectory = S_ISDIR(status.st_mode);
    if (isDirectory) {
        // The starting folder must be readable: a search that cannot begin says so.
        const FileDescriptor folder = FileDescriptor::openFolderAt(AT_FDCWD, root.c_str(), 0, error);
        if (!folder) return nullptr;
        struct statfs fileSystem {};
        if (::fstatfs(folder.get(), &fileSystem) == 0 && isPseudoFileSystem(long(fileSystem.f_type))) {
            error = std::make_error_code(std::errc::not_supported);
            return nullptr;
        }
    }
    // Only a walk that tests Finder flags asks what its volume is.
    const bool readsFinderInfo = filter.skipsInvisible() || filter.skipsPackages() || filter.wantsFinderInfo();
    const auto kindAt = [](const char* path) {
        const std::optional<ExtendedAttributes::ItemVolume> volume = ExtendedAttributes::volumeAt(AT_FDCWD, path);
        return volume ? volume->kind : ExtendedAttributes::VolumeKind::userNames;
    };
    const ExtendedAttributes::VolumeKind kind = readsFinderInfo ? kindAt(root.c_str()) : ExtendedAttributes::VolumeKind::userNames;
    std::unique_ptr<VolumeWalk> walk(new VolumeWalk(std::move(filter), status.st_dev, kind, root));
    auto [parent, name] = splitStart(root);

    // The folders above the start count as they would for a walk of the whole volume.
    bool hidden = false;
    bool inPackage = false;
    for (auto [above, aboveName] = splitStart(parent); !aboveName.empty() && aboveName != "/";
         std::tie(above, aboveName) = splitStart(above)) {
        if (isDotName(aboveName)) continue;
        const std::string path = joined(above, aboveName);
        const FinderInfoBytes info = (walk->filter_.skipsInvisible() || walk->filter_.skipsPackages())
                                         ? readFinderInfo(kindAt(path.c_str()), AT_FDCWD, path.c_str())
                                         : FinderInfoBytes{};
        hidden = hidden || aboveName.front() == '.' || hasFlag(info, FinderInfo::invisible);
        inPackage = inPackage || hasPackageExtension(aboveName) || hasFlag(info, FinderInfo::hasBundle);
    }
    if ((hidden && walk->filter_.skipsInvisible()) || (inPackage && walk->filter_.skipsPackages())) return walk;

    std::optional<FinderInfoBytes> finderInfo;
    const Verdict verdict = walk->judge(name == "/" ? std::string_view() : name, isDirectory, false, finderInfo,
                                        [&] { return readFinderInfo(walk->kind_, AT_FDCWD, root.c_str()); });
    if (verdict.matches) {
        auto listing = std::make_unique<Listing>();
        listing->directory = FolderPath::of(parent, std::string_view());
        add(*listing, name, uint64_t(status.st_ino), isDirectory, finderInfo);
        walk->queuedEntries_ += listing->entries.size();
        walk->listings_.push_back(std::move(listing));
    }
    if (!verdict.descends) return walk;
    walk->pending_.push_back({nullptr, FolderPath::of(root, std::string_view()), 0, false});
    std::lock_guard lock(walk->mutex_);
    // One worker begins; others join as it shares folders that no idle worker takes, so that a
    // chain of folders or a small tree starts no thread it does not need.
    walk->mostWorkers_ = threads == 0 ? 1 : threads;
    // A worker counts as running from before it is handed to a walker until it ends.
    ++walk->runningWorkers_;
    if (walk->mostWorkers_ == 1 && walk->kind_ != ExtendedAttributes::VolumeKind::noAttributes) {
        try {
            walk->soleWorker_ = std::thread([w = walk.get()] { w->workAlone(); });
        } catch (const std::system_error&) {
            --walk->runningWorkers_;
        }
    } else if (!Walkers::start([w = walk.get()] { w->work(); })) {
        --walk->runningWorkers_;
    }
    if (walk->runningWorkers_ == 0) {
        error = std::make_error_code(std::errc::not_enough_memory);
        return nullptr;
    }
    return walk;
}

VolumeWalk::~VolumeWalk() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workAvailable_.notify_all();
    spaceAvailable_.notify_all();
    {
        std::unique_lock lock(mutex_);
        workersEnded_.wait(lock, [this] { return runningWorkers_ == 0; });
    }
    if (soleWorker_.joinable()) soleWorker_.join();
    if (unreadable_ > 0) {
        LOG_WARNING("the search passed over what could not be read. root=" + root_ + " count=" +
                    std::to_string(unreadable_) + " first=" + firstUnreadable_ + " error=" + firstError_.message());
    }
}

void VolumeWalk::noteUnreadable(const std::string& path, std::error_code error) {
    const std::lock_guard lock(mutex_);
    if (unreadable_++ == 0) {
        firstUnreadable_ = path;
        firstError_ = error;
    }
}

template <typename ReadFinderInfo>
VolumeWalk::Verdict VolumeWalk::judge(std::string_view name, bool isDirectory, bool mayTestOnceOpen,
                                      std::optional<FinderInfoBytes>& finderInfo,
                                      ReadFinderInfo&& readFinderInfo) const {
    Verdict verdict{filter_.matchesKind(isDirectory) && filter_.mayMatchName(name), isDirectory};
    if (isDirectory && mayTestOnceOpen &&
        !(verdict.matches && (filter_.skipsInvisible() || filter_.wantsFinderInfo()))) {
        // A folder that is not a hit needs its Finder flags only to be entered or not: they are
        // read of the folder once it is open, by its descriptor, which costs less than a read by
        // its name here.
        if (filter_.skipsInvisible() && !name.empty() && name.front() == '.') return {};
        if (filter_.skipsPackages() && hasPackageExtension(name)) verdict.descends = false;
        verdict.testsFlagsOnceOpen = verdict.descends && (filter_.skipsInvisible() || filter_.skipsPackages());
        return verdict;
    }
    auto info = [&]() -> const FinderInfoBytes& {
        if (!finderInfo) finderInfo = readFinderInfo();
        return *finderInfo;
    };
    if (filter_.skipsInvisible() && (verdict.matches || verdict.descends)) {
        if ((!name.empty() && name.front() == '.') || hasFlag(info(), FinderInfo::invisible)) return {};
    }
    if (verdict.descends && filter_.skipsPackages() &&
        (hasPackageExtension(name) || hasFlag(info(), FinderInfo::hasBundle)))
        verdict.descends = false;
    if (verdict.matches && filter_.wantsFinderInfo()) info();
    return verdict;
}

bool VolumeWalk::entersByFlags(const FinderInfoBytes& info) const {
    return !(filter_.skipsInvisible() && hasFlag(info, FinderInfo::invisible)) &&
           !(filter_.skipsPackages() && hasFlag(info, FinderInfo::hasBundle));
}

void VolumeWalk::add(Listing& listing, std::string_view name, uint64_t inode, bool isDirectory,
                     const std::optional<FinderInfoBytes>& finderInfo) {
    Listing::Entry entry{
        uint32_t(listing.names.size()), uint16_t(name.size()), isDirectory, finderInfo.has_value(), inode,
        finderInfo.value_or(FinderInfoBytes{})};
    listing.names.append(name);
    listing.entries.push_back(entry);
}

void VolumeWalk::work() {
    run();
    leave();
}

void VolumeWalk::leave() {
    const std::lock_guard lock(mutex_);
    if (--runningWorkers_ == 0) workersEnded_.notify_all();
}

void VolumeWalk::workAlone() {
    // In a process of several threads every call on a descriptor takes and drops a reference to
    // its file, and each listing takes the file's position lock: a few percent of a walk that is
    // all such calls. A walk with one worker opens, uses and closes every descriptor it has on
    // that thread, so the thread takes a table of its own (only the standard streams copied) and
    // the calls go the single-threaded way. Nothing on this thread may use a descriptor of the
    // process's table, which is why walks of volumes whose attributes live in "._" files (read,
    // and their faults logged, through descriptors the logger keeps) never come here. Where the
    // call is missing the table stays shared, which costs only the speed.
    OwnDescriptorTable::keepOnly(-1);
    run();
    std::vector<PendingFolder> left;
    {
        const std::lock_guard lock(mutex_);
        left.swap(pending_);
    }
    // Folders a stopped walk left hold descriptors of this thread's table: closed here, not by
    // the caller's thread, where the same numbers are other files.
    left.clear();
    leave();
}

void VolumeWalk::run() {
    DirectoryEntries reader;
    Listings listings;
    std::vector<PendingFolder> folders;  // found in the folder just listed, to be shared
    std::vector<PendingFolder> own;      // to be listed by this worker, the next at the back
    Listings spares;
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idleWorkers_;
        workAvailable_.wait(lock, [&] { return stopping_ || !pending_.empty() || busy_ == 0; });
        --idleWorkers_;
        if (stopping_ || pending_.empty()) break;
        // A few folders at a time when many wait, so that a tree of small folders does not take
        // the lock once per folder; the folders found in each are handed out as soon as it is
        // listed, so that no worker waits on folders another holds back.
        const size_t taken = std::clamp<size_t>(pending_.size() / (2 * size_t(mostWorkers_)), 1, foldersTakenAtOnce);
        for (size_t i = 0; i < taken; ++i) {
            own.push_back(std::move(pending_.back()));
            pending_.pop_back();
        }
        std::reverse(own.begin(), own.end());  // the last shared is listed first, as one at a time would
        ++busy_;
        // A worker that finds folders left that no one waits for starts the next worker: workers
        // are made one after another by those already walking, none holding up the walk for long.
        startWorkerForUnserved(lock);
        // A worker goes on with the last folder it found itself and shares the rest: a chain of
        // folders is walked by one thread, with no other woken to take each next folder.
        for (;;) {
            while (spares.size() < sparesTakenAtOnce && !spare_.empty()) {
                spares.push_back(std::move(spare_.back()));
                spare_.pop_back();
            }
            lock.unlock();
            // Folders that find no other to share, with few listings kept back, need no lock; a
            // few at most, so that folders taken wait little while other workers may be idle.
            size_t listed = 0;
            do {
                PendingFolder folder = std::move(own.back());
                own.pop_back();
                list(std::move(folder), reader, listings, folders, spares);
                if (!folders.empty()) {
                    own.push_back(std::move(folders.back()));
                    folders.pop_back();
                }
            } while (++listed < foldersListedWithoutLock && !own.empty() && folders.empty() &&
                     listings.size() < foldersListedWithoutLock && !stopping_);
            lock.lock();
            if (own.empty() || stopping_) {
                // A stopped walk leaves what it did not list to be let go with the others.
                for (PendingFolder& left : own) pending_.push_back(std::move(left));
                own.clear();
                publish(lock, listings, folders, 1);
                break;
            }
            // Folders taken but not yet listed go back beneath those just found, so that the walk
            // stays deepest first and the queue short (a worker that kept a few large folders
            // would share the contents of one after another), and for workers with nothing to do.
            if ((idleWorkers_ > 0 || !folders.empty()) && own.size() > 1) {
                folders.insert(folders.begin(), std::make_move_iterator(own.begin()),
                               std::make_move_iterator(own.end() - 1));
                own.erase(own.begin(), own.end() - 1);
            }
            publish(lock, listings, folders, 0);
        }
    }
    lock.unlock();
    workAvailable_.notify_all();
    listingAvailable_.notify_all();
}

void VolumeWalk::list(PendingFolder pending, DirectoryEntries& reader, Listings& listings,
                      std::vector<PendingFolder>& folders, Listings& spares) {
    // The starting folder is resolved like any path given to the search; nothing below it is.
    const bool isRoot = !pending.parent;
    const int above = isRoot ? AT_FDCWD : pending.parent->get();
    const char* name = pending.path.data() + pending.nameAt;
    std::error_code error;
    const int onMount = isRoot ? -2 : openFolderOnMount(above, name);
    if (onMount == -1) error = lastSystemError();
    auto folder = std::make_shared<const FileDescriptor>(
        onMount != -2 ? FileDescriptor(onMount)
                      : FileDescriptor::openFolderAt(above, name, isRoot ? 0 : O_NOFOLLOW, error));
    if (!*folder) {
        // A mount point is returned as an item and not entered; a package that was not to be
        // entered anyway is not missed.
        if (error != std::errc::no_such_file_or_directory && error != std::errc::cross_device_link &&
            !(pending.testsFlagsOnceOpen && !entersByFlags(readFinderInfo(kind_, above, name))))
            noteUnreadable(std::string(pending.path.view()), error);
        return;
    }
    const int fd = folder->get();
    if (onMount == -2) {
        struct stat status {};
        if (::fstat(fd, &status) != 0 || status.st_dev != device_) return;
    }
    if (pending.testsFlagsOnceOpen && !entersByFlags(readFinderInfoOfOpened(kind_, fd, above, name))) return;
    pending.parent.reset();  // the folder above may close now, unless others still wait on it
    // One listing per batch read, so that the queue's bound holds for huge folders too.
    const FolderPath& directory = pending.path;
    for (bool more = false; !stopping_ && reader.readBatch(fd, error); more = true) {
        // A folder of more than one batch hands on the hits and folders found so far whenever it
        // reads the next, so that the caller's first hits and the other workers need not wait
        // for its end; a folder of one batch takes the lock only once, when it is done.
        if (more && (!listings.empty() || folders.size() >= foldersSharedEarly)) {
            std::unique_lock lock(mutex_);
            publish(lock, listings, folders, 0);
        }
        std::unique_ptr<Listing> listing;
        if (spares.empty()) {
            listing = std::make_unique<Listing>();
        } else {
            listing = std::move(spares.back());
            spares.pop_back();
        }
        listing->directory = directory;
        reader.forEachInBatch([&](const DirectoryEntry& entry) {
            const std::string_view name = entry.nameBytes();
            unsigned char type = entry.type;
            if (type == DT_UNKNOWN) {
                struct stat item {};
                if (::fstatat(fd, entry.name, &item, AT_SYMLINK_NOFOLLOW) == 0)
                    type = S_ISDIR(item.st_mode) ? DT_DIR : DT_REG;
            }
            const bool isDirectory = type == DT_DIR;
            std::optional<FinderInfoBytes> finderInfo;
            const Verdict verdict =
                judge(name, isDirectory, true, finderInfo, [&] { return readFinderInfo(kind_, fd, entry.name); });
            if (verdict.matches && !ExtendedAttributes::isSidecarOfItem(fd, entry.name))
                add(*listing, name, entry.inode, isDirectory, finderInfo);
            if (verdict.descends) {
                FolderPath path = FolderPath::of(directory, name);
                const size_t nameAt = path.length - name.size();
                folders.push_back({folder, std::move(path), nameAt, verdict.testsFlagsOnceOpen});
            }
        });
        if (!listing->entries.empty()) {
            listings.push_back(std::move(listing));
        } else {
            spares.push_back(std::move(listing));
        }
    }
    if (error) noteUnreadable(std::string(directory.view()), error);
}

void VolumeWalk::publish(std::unique_lock<std::mutex>& lock, Listings& listings, std::vector<PendingFolder>& folders,
                         unsigned finished) {
    bool wakesCaller = false;
    if (!listings.empty()) {
        ++blockedWorkers_;
        spaceAvailable_.wait(lock, [&] {
            return stopping_ || (listings_.size() < maximumQueuedListings && queuedEntries_ < maximumQueuedEntries);
        });
        --blockedWorkers_;
        for (auto& listing : listings) {
            queuedEntries_ += listing->entries.size();
            listings_.push_back(std::move(listing));
        }
        listings.clear();
        // One wake-up is enough for a waiting caller, which takes every queued listing at once.
        if (callerWants_ > 0 && queuedEntries_ >= callerWants_) {
            callerWants_ = 0;
            wakesCaller = true;
        }
    }
    for (PendingFolder& folder : folders) pending_.push_back(std::move(folder));
    const size_t added = folders.size();
    folders.clear();
    busy_ -= finished;
    const bool over = busy_ == 0 && pending_.empty();
    const size_t woken = over || added == 0 ? 0 : std::min<size_t>(added, idleWorkers_);
    const bool wakesAll = over || (woken > 0 && woken == idleWorkers_);
    if (wakesCaller || over || woken > 0) {
        // Those woken are woken with the lock let go, so that on a single processor none of them
        // runs only to wait for it.
        lock.unlock();
        if (over) {
            listingAvailable_.notify_all();
        } else if (wakesCaller) {
            listingAvailable_.notify_one();
        }
        if (wakesAll) {
            workAvailable_.notify_all();
        } else {
            for (size_t i = 0; i < woken; ++i) workAvailable_.notify_one();
        }
        lock.lock();
    }
    if (!over && added > woken) startWorkerForUnserved(lock);
}

void VolumeWalk::startWorkerForUnserved(std::unique_lock<std::mutex>& lock) {
    if (stopping_ || runningWorkers_ >= mostWorkers_ || pending_.size() <= idleWorkers_) return;
    ++runningWorkers_;
    // Made outside the lock, as making a thread takes far longer than taking a folder.
    lock.unlock();
    const bool started = Walkers::start([this] { work(); });
    lock.lock();
    if (!started) --runningWorkers_;
}

void VolumeWalk::releaseTaken() {
    std::unique_ptr<Listing> unfinished;
    if (current_ && position_ < current_->entries.size()) {
        unfinished = std::move(taken_.back());
        taken_.pop_back();
    } else {
        current_ = nullptr;
    }
    // Small listings go back to the workers when the caller next takes the lock; the rest are
    // freed.
    for (std::unique_ptr<Listing>& listing : taken_) {
        if (released_.size() < maximumSpareListings && listing->entries.capacity() <= largestSpareEntries &&
            listing->names.capacity() <= largestSpareNames) {
            listing->directory = {};
            listing->names.clear();
            listing->entries.clear();
            released_.push_back(std::move(listing));
        }
    }
    taken_.clear();
    if (unfinished) taken_.push_back(std::move(unfinished));
}

bool VolumeWalk::waitForEntries(std::unique_lock<std::mutex>& lock, size_t entries, const Deadline& until) {
    const auto ready = [&] { return queuedEntries_ >= entries || (pending_.empty() && busy_ == 0); };
    // A worker that queues enough wakes the caller once and clears the wish; each wait makes it
    // again, so a spurious wake-up cannot make the caller miss the next listing.
    bool arrived = ready();
    while (!arrived) {
        callerWants_ = entries;
        if (until) {
            const bool timedOut = listingAvailable_.wait_until(lock, *until) == std::cv_status::timeout;
            arrived = ready();
            if (timedOut && !arrived) break;
        } else {
            listingAvailable_.wait(lock);
            arrived = ready();
        }
    }
    callerWants_ = 0;
    return arrived;
}

VolumeWalk::Next VolumeWalk::next(const Deadline& deadline, Item& item) {
    while (!current_ || position_ >= current_->entries.size()) {
        if (ready_.empty()) {
            std::unique_lock lock(mutex_);
            const auto finished = [&] { return pending_.empty() && busy_ == 0; };
            const auto shortly = [&] {
                const auto soon = std::chrono::steady_clock::now() + callerBatchWait;
                return deadline && *deadline < soon ? deadline : Deadline(soon);
            };
            // A batch's worth, or what came within a short wait, so that a search with many hits
            // wakes its caller once per batch rather than once per folder (or per hit); when none
            // came, the first to come and what follows it shortly: hits are never held longer.
            waitForEntries(lock, callerBatchEntries, shortly());
            if (listings_.empty()) {
                if (!waitForEntries(lock, 1, deadline)) return Next::timedOut;
                if (listings_.empty()) return Next::exhausted;
                if (!finished() && queuedEntries_ < callerBatchEntries)
                    waitForEntries(lock, callerBatchEntries, shortly());
            }
            std::swap(ready_, listings_);
            queuedEntries_ = 0;
            while (!released_.empty() && spare_.size() < maximumSpareListings) {
                spare_.push_back(std::move(released_.back()));
                released_.pop_back();
            }
            if (blockedWorkers_ > 0) spaceAvailable_.notify_all();
        }
        taken_.push_back(std::move(ready_.front()));
        ready_.pop_front();
        current_ = taken_.back().get();
        position_ = 0;
    }
    const Listing::Entry& entry = current_->entries[position_];
    item = Item{current_->directory.view(), std::string_view(current_->names).substr(entry.nameOffset, entry.nameLength),
                entry.inode, entry.isDirectory, entry.hasFinderInfo ? &entry.finderInfo : nullptr};
    return Next::item;
}

}  // namespace tavrin
