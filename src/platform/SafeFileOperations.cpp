#include "platform/SafeFileOperations.h"

#include "platform/ChangeModeAt.h"
#include "platform/DirectoryEntries.h"
#include "platform/ExtendedAttributesCopy.h"
#include "platform/FileDescriptor.h"
#include "platform/Log.h"
#include "platform/MountIdentity.h"
#include "platform/RenameWithoutReplacing.h"
#include "platform/SystemError.h"
#include "platform/TreeRemoval.h"
#include "platform/WithoutTrailingSlash.h"
#include "utilities/Walkers.h"
#include "utilities/WorkStack.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

enum class AttributePolicy {
    warnAndContinue,
    requireAll
};

std::error_code errorOf(std::errc code) { return std::make_error_code(code); }

// A source item that turned into something else (a link, another kind) between its listing and
// its opening, or a folder the copy made that was replaced by another.
std::error_code changedMeanwhile() { return errorOf(std::errc::device_or_resource_busy); }

// Opening without following answers ELOOP for a link and ENOTDIR for a folder that became
// something else.
std::error_code swappedOr(std::error_code error) {
    return error == std::errc::too_many_symbolic_link_levels || error == std::errc::not_a_directory ? changedMeanwhile()
                                                                                                    : error;
}

bool sameItem(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The folder that holds an item, open, and the item's name in it. The path up to the folder is
// the caller's and is followed as given; nothing below it is reached by path again.
struct Place {
    FileDescriptor folder;
    std::string name;
};

std::error_code locate(const std::string& path, Place& place) {
    const std::string trimmed = withoutTrailingSlash(path);
    const size_t slash = trimmed.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/"
                                                                             : trimmed.substr(0, slash);
    place.name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (place.name.empty() || place.name == "." || place.name == "..") return errorOf(std::errc::invalid_argument);
    // O_PATH: acting in a folder needs no right to list it, as with rename(2) by path.
    std::error_code error;
    place.folder = FileDescriptor::openAt(AT_FDCWD, folder.c_str(), O_PATH | O_DIRECTORY, error);
    return error;
}

// Whether the folder `item` is `folder` or lies above it, walking ".." from the open folder, so
// that no link or path text can mislead the answer.
bool isAtOrAbove(const struct stat& item, int folder) {
    FileDescriptor current;
    int at = folder;
    for (;;) {
        struct stat status {};
        if (::fstat(at, &status) != 0) return false;
        if (sameItem(status, item)) return true;
        std::error_code error;
        FileDescriptor up = FileDescriptor::openAt(at, "..", O_PATH | O_DIRECTORY, error);
        struct stat above {};
        if (!up || ::fstat(up.get(), &above) != 0 || sameItem(above, status)) return false;
        current = std::move(up);
        at = current.get();
    }
}

// File systems that show every item with the one owner of the mount, whoever made it.
bool showsOneOwner(int fd) {
    struct statfs fileSystem {};
    if (::fstatfs(fd, &fileSystem) != 0) return false;
    switch (static_cast<unsigned long>(fileSystem.f_type)) {
    case MSDOS_SUPER_MAGIC:
    case 0x2011BAB0UL:  // exFAT
    case 0x5346544EUL:  // NTFS
    case 0x65735546UL:  // FUSE
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
        return true;
    default: return false;
    }
}

// Whether the folder opened where the copy has just made one is that folder: another user who
// can write where it was made could have put a folder of their own in its place, to receive what
// the copy writes.
bool isFolderWeMade(const struct stat& made, int fd) {
    return S_ISDIR(made.st_mode) && (made.st_uid == ::geteuid() || showsOneOwner(fd));
}

// One source item as it was when its copy began; a folder with the items copied from it.
struct SourceItem {
    std::string name;
    struct stat status {};
    std::vector<SourceItem> children;
};

// Copies a tree. A folder's contents are copied by a few threads at once, each taking whole
// folders from one stack (copies in different folders do not wait on each other's folder locks);
// a folder gets its attributes, mode and times once everything below it is copied. The first
// failure stops the copy.
class TreeCopier {
public:
    TreeCopier(AttributePolicy policy, bool recordsSources) : policy_(policy), recordsSources_(recordsSources) {}

    std::error_code copy(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
        SourceItem* record = recordsSources_ ? &root_ : nullptr;
        if (record) record->name = from;
        struct stat status {};
        if (::fstatat(fromFolder, from.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return lastSystemError();
        Worker worker;
        rootSidecar_ = ExtendedAttributes::sidecarOf(fromFolder, from);
        const ExtendedAttributes::Sidecar* sidecar = rootSidecar_ ? &*rootSidecar_ : nullptr;
        if (!S_ISDIR(status.st_mode))
            return copyEntry(worker, fromFolder, from.c_str(), status, toFolder, to.c_str(), record, true, sidecar);
        rootFrom_ = fromFolder;
        rootTo_ = toFolder;
        auto root = std::make_shared<FolderCopy>();
        root->name = to;
        root->sourceName = from;
        root->seen = status;
        root->record = record;
        root->sidecar = rootSidecar_;
        stack_.push(std::move(root));
        run();
        return firstError_;
    }

    const std::vector<std::string>& refused() const { return refused_; }
    // The "._" file carried with the item copied, as it was when read.
    const std::optional<ExtendedAttributes::Sidecar>& rootSidecar() const { return rootSidecar_; }
    // Every source item copied, as it was just before its copy began (only when recording).
    const SourceItem& copied() const { return root_; }
    // The item the copy made at the destination, so that a failed copy can take it away again.
    const std::optional<TreeRemoval::Expected>& madeRoot() const { return madeRoot_; }

private:
    // What one thread copies with.
    struct Worker {
        DirectoryEntries reader;
        std::vector<char> buffer;
    };
    // A folder to copy: opened, made and listed by the thread that takes it; its descriptors stay
    // open until everything below it is copied, for the folders below to be opened relative to
    // them and for its own attributes, mode and times.
    struct FolderCopy {
        std::shared_ptr<FolderCopy> parent;  // null for the root
        std::string name;                    // at the destination
        std::string sourceName;
        std::optional<struct stat> seen;  // what the source was when it was looked at
        SourceItem* record = nullptr;
        std::optional<ExtendedAttributes::Sidecar> sidecar;
        FileDescriptor source;
        FileDescriptor target;
        struct stat status {};
        std::atomic<size_t> unfinished{1};  // itself, and each folder below not yet finished
    };
    struct Entry {
        std::string name;
        unsigned char type;
    };

    void run() {
        stack_.run(
            std::min(Walkers::usableProcessors(), 4u), [] { return Worker(); },
            [this](Worker& worker, std::shared_ptr<FolderCopy> folder) {
                if (!failed_) copyFolder(worker, std::move(folder));
            });
    }

    void fail(std::error_code error) {
        const std::lock_guard lock(mutex_);
        if (!failed_) firstError_ = error;
        failed_ = true;
    }

    void copyFolder(Worker& worker, std::shared_ptr<FolderCopy> folder) {
        if (const std::error_code error = openFolders(worker, *folder)) return fail(error);
        std::vector<Entry> entries;
        if (const std::error_code error = worker.reader.forEach(folder->source.get(), [&](const DirectoryEntry& entry) {
                entries.push_back({entry.name, entry.type});
            }))
            return fail(error);
        if (folder->record) folder->record->children.resize(entries.size());
        const int source = folder->source.get();
        const int target = folder->target.get();
        // The "._" files of items listed beside them go with their items; the others (no item of
        // that name, or no good) are copied as they are.
        std::set<std::string> names;
        const bool hasDotUnderscore = std::any_of(entries.begin(), entries.end(), [](const Entry& entry) {
            return entry.name.size() > 2 && entry.name[0] == '.' && entry.name[1] == '_';
        });
        if (hasDotUnderscore)
            for (const Entry& entry : entries) names.insert(entry.name);
        std::map<std::string, ExtendedAttributes::Sidecar> sidecars;
        std::set<std::string> carried;
        for (const Entry& entry : entries) {
            if (entry.name.rfind("._", 0) != 0 || !names.count(entry.name.substr(2))) continue;
            if (auto sidecar = ExtendedAttributes::sidecarOf(source, entry.name.substr(2))) {
                carried.insert(entry.name);
                sidecars.emplace(entry.name.substr(2), std::move(*sidecar));
            }
        }
        for (size_t i = 0; i < entries.size() && !failed_; ++i) {
            const char* name = entries[i].name.c_str();
            SourceItem* record = folder->record ? &folder->record->children[i] : nullptr;
            if (record) record->name = name;
            if (carried.count(entries[i].name)) {
                if (record) record->status = sidecars.at(entries[i].name.substr(2)).status;
                continue;
            }
            const auto found = sidecars.find(entries[i].name);
            const ExtendedAttributes::Sidecar* sidecar = found == sidecars.end() ? nullptr : &found->second;
            std::error_code error;
            if (entries[i].type == DT_REG) {
                error = copyFile(worker, source, name, nullptr, target, name, record, false, sidecar);
            } else if (entries[i].type == DT_DIR) {
                queue(folder, name, std::nullopt, record, sidecar);
            } else {
                struct stat status {};
                if (::fstatat(source, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                    error = lastSystemError();
                } else if (S_ISDIR(status.st_mode)) {
                    queue(folder, name, status, record, sidecar);
                } else {
                    error = copyEntry(worker, source, name, status, target, name, record, false, sidecar);
                }
            }
            if (error) return fail(error);
        }
        finished(worker, std::move(folder));
    }

    void queue(const std::shared_ptr<FolderCopy>& parent, const std::string& name, std::optional<struct stat> seen,
               SourceItem* record, const ExtendedAttributes::Sidecar* sidecar) {
        auto folder = std::make_shared<FolderCopy>();
        if (sidecar) folder->sidecar = *sidecar;
        folder->parent = parent;
        folder->name = name;
        folder->sourceName = name;
        folder->seen = seen;
        folder->record = record;
        ++parent->unfinished;
        stack_.push(std::move(folder));
    }

    // The folder and each folder above it whose contents are now all copied get their
    // attributes, mode and times, and close.
    void finished(Worker& worker, std::shared_ptr<FolderCopy> folder) {
        while (folder && folder->unfinished.fetch_sub(1) == 1) {
            if (!failed_) {
                const int above = folder->parent ? folder->parent->target.get() : rootTo_;
                const ExtendedAttributes::Sidecar* sidecar = folder->sidecar ? &*folder->sidecar : nullptr;
                if (auto error = finish(worker, folder->source.get(), folder->target.get(), folder->status, sidecar,
                                        above, folder->name))
                    return fail(error);
            }
            folder->source.reset();
            folder->target.reset();
            folder = std::move(folder->parent);
        }
    }

    // Opens the source folder, makes its copy (private until finished) and opens that.
    std::error_code openFolders(Worker& worker, FolderCopy& folder) {
        const int sourceAbove = folder.parent ? folder.parent->source.get() : rootFrom_;
        const int targetAbove = folder.parent ? folder.parent->target.get() : rootTo_;
        std::error_code error;
        folder.source = FileDescriptor::openFolderAt(sourceAbove, folder.sourceName.c_str(), O_NOFOLLOW, error);
        if (!folder.source) return swappedOr(error);
        if (::fstat(folder.source.get(), &folder.status) != 0) return lastSystemError();
        if (folder.seen && !sameItem(*folder.seen, folder.status)) return changedMeanwhile();
        if (folder.record) folder.record->status = folder.status;
        {
            // A folder the copy made showing up among its sources: the destination lies inside.
            const std::lock_guard lock(mutex_);
            if (madeFolders_.count({folder.status.st_dev, folder.status.st_ino}))
                return errorOf(std::errc::invalid_argument);
        }
        if (::mkdirat(targetAbove, folder.name.c_str(), 0700) != 0) return lastSystemError();
        folder.target = FileDescriptor::openFolderAt(targetAbove, folder.name.c_str(), O_NOFOLLOW, error);
        if (!folder.target) return swappedOr(error);
        struct stat made {};
        if (::fstat(folder.target.get(), &made) != 0) return lastSystemError();
        if (!isFolderWeMade(made, folder.target.get())) return changedMeanwhile();
        const std::lock_guard lock(mutex_);
        if (!folder.parent) madeRoot_ = TreeRemoval::Expected{made.st_dev, made.st_ino};
        madeFolders_.insert({made.st_dev, made.st_ino});
        return {};
    }

    // An item that is not a folder, as `status` shows it.
    std::error_code copyEntry(Worker& worker, int fromFolder, const char* name, const struct stat& status, int toFolder,
                              const char* toName, SourceItem* record, bool isRoot,
                              const ExtendedAttributes::Sidecar* sidecar) {
        if (S_ISREG(status.st_mode))
            return copyFile(worker, fromFolder, name, &status, toFolder, toName, record, isRoot, sidecar);
        if (record) record->status = status;
        if (S_ISLNK(status.st_mode)) return copyLink(fromFolder, name, status, toFolder, toName, isRoot);
        return copySpecial(status, toFolder, toName, isRoot);
    }

    std::error_code copyFile(Worker& worker, int fromFolder, const char* name, const struct stat* seen, int toFolder,
                             const char* toName, SourceItem* record, bool isRoot,
                             const ExtendedAttributes::Sidecar* sidecar) {
        // Without blocking, so that a FIFO put in the file's place cannot hold the copy.
        std::error_code error;
        const FileDescriptor source =
            FileDescriptor::openAt(fromFolder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, error);
        if (!source) return swappedOr(error);
        struct stat status {};
        if (::fstat(source.get(), &status) != 0) return lastSystemError();
        if (!S_ISREG(status.st_mode) || (seen && !sameItem(*seen, status))) return changedMeanwhile();
        if (record) record->status = status;
        FileDescriptor target =
            FileDescriptor::openAt(toFolder, toName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600, error);
        if (!target) return error;
        if (isRoot) noteMadeRoot(target.get());
        if ((error = copyData(worker, source.get(), target.get(), status.st_size))) return error;
        if ((error = finish(worker, source.get(), target.get(), status, sidecar, toFolder, toName))) return error;
        return target.close();
    }

    std::error_code copyLink(int fromFolder, const char* name, const struct stat& status, int toFolder,
                             const char* toName, bool isRoot) {
        // Some file systems give a link no size: then PATH_MAX, and more while the text fills it.
        std::vector<char> target(std::max<size_t>(size_t(status.st_size) + 1, PATH_MAX));
        for (;;) {
            const ssize_t length = ::readlinkat(fromFolder, name, target.data(), target.size());
            if (length < 0) return lastSystemError();
            if (size_t(length) < target.size()) {
                target.resize(size_t(length));
                break;
            }
            target.resize(target.size() * 2);
        }
        target.push_back('\0');
        if (::symlinkat(target.data(), toFolder, toName) != 0) return lastSystemError();
        if (isRoot) noteMadeRoot(toFolder, toName);
        const timespec times[2] = {status.st_atim, status.st_mtim};
        ::utimensat(toFolder, toName, times, AT_SYMLINK_NOFOLLOW);
        return {};
    }

    // FIFOs, sockets and devices are made anew, never opened.
    std::error_code copySpecial(const struct stat& status, int toFolder, const char* toName, bool isRoot) {
        if (::mknodat(toFolder, toName, (status.st_mode & S_IFMT) | 0600, status.st_rdev) != 0)
            return lastSystemError();
        if (isRoot) noteMadeRoot(toFolder, toName);
        if (auto error = changeModeAt(toFolder, toName, status.st_mode & 07777)) return error;
        const timespec times[2] = {status.st_atim, status.st_mtim};
        if (::utimensat(toFolder, toName, times, AT_SYMLINK_NOFOLLOW) != 0) return lastSystemError();
        return {};
    }

    void noteMadeRoot(int fd) {
        struct stat made {};
        if (::fstat(fd, &made) == 0) madeRoot_ = TreeRemoval::Expected{made.st_dev, made.st_ino};
    }
    void noteMadeRoot(int folder, const char* name) {
        struct stat made {};
        if (::fstatat(folder, name, &made, AT_SYMLINK_NOFOLLOW) == 0)
            madeRoot_ = TreeRemoval::Expected{made.st_dev, made.st_ino};
    }

    // Copies `size` bytes (what fstat said when the copy began), or to the end where the file
    // system gives no size.
    static std::error_code copyData(Worker& worker, int from, int to, off_t size) {
        off_t remaining = size;
        bool inKernel = size > 0;
        while (inKernel && remaining > 0) {
            const ssize_t copied =
                ::copy_file_range(from, nullptr, to, nullptr, size_t(std::min<off_t>(remaining, off_t(1) << 30)), 0);
            if (copied > 0) {
                remaining -= copied;
            } else if (copied == 0) {
                return {};  // the file shrank meanwhile
            } else if (errno != EINTR) {
                if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != ETXTBSY)
                    return lastSystemError();
                inKernel = false;  // read and write the rest
            }
        }
        if (inKernel) return {};
        std::vector<char>& buffer = worker.buffer;
        buffer.resize(std::max(buffer.size(), size_t(1) << 17));
        for (;;) {
            const ssize_t read = ::read(from, buffer.data(), buffer.size());
            if (read == 0) return {};
            if (read < 0) {
                if (errno == EINTR) continue;
                return lastSystemError();
            }
            for (ssize_t written = 0; written < read;) {
                const ssize_t n = ::write(to, buffer.data() + written, size_t(read - written));
                if (n < 0) {
                    if (errno == EINTR) continue;
                    return lastSystemError();
                }
                written += n;
            }
        }
    }

    // Attributes (and the "._" file carried with the item), then mode, then times last so that
    // nothing written afterwards changes them.
    std::error_code finish(Worker& worker, int from, int to, const struct stat& status,
                           const ExtendedAttributes::Sidecar* sidecar, int toFolder, const std::string& toName) {
        const std::vector<std::string> refused = ExtendedAttributes::copyAll(from, sidecar, to, toFolder, toName, worker.buffer);
        if (!refused.empty()) {
            const std::lock_guard lock(mutex_);
            refused_.insert(refused_.end(), refused.begin(), refused.end());
        }
        if (!refused.empty() && policy_ == AttributePolicy::requireAll) return errorOf(std::errc::operation_not_supported);
        if (::fchmod(to, status.st_mode & 07777) != 0) return lastSystemError();
        const timespec times[2] = {status.st_atim, status.st_mtim};
        if (::futimens(to, times) != 0) return lastSystemError();
        return {};
    }

    AttributePolicy policy_;
    bool recordsSources_;
    SourceItem root_;
    int rootFrom_ = AT_FDCWD;
    int rootTo_ = AT_FDCWD;

    WorkStack<std::shared_ptr<FolderCopy>> stack_;
    std::mutex mutex_;
    std::atomic<bool> failed_{false};
    std::error_code firstError_;
    std::optional<TreeRemoval::Expected> madeRoot_;
    std::set<std::pair<dev_t, ino_t>> madeFolders_;
    std::vector<std::string> refused_;
    std::optional<ExtendedAttributes::Sidecar> rootSidecar_;
};

// Whether a file is as it was when its copy began. Removing one name of a file with several
// changes its ctime, so for those only the contents' time and size can tell.
bool isUnchanged(const struct stat& then, const struct stat& now) {
    return sameTime(now.st_mtim, then.st_mtim) && now.st_size == then.st_size &&
           (then.st_nlink > 1 || sameTime(now.st_ctim, then.st_ctim));
}

// Removes the source items of a whole copy, each relative to its folder's descriptor and only
// while it is the very item copied and unchanged, leaving anything that changed, appeared or
// lies on another mount (a folder that still holds something stays with it), so that nothing the
// copy lacks is lost.
class CopiedRemoval {
public:
    explicit CopiedRemoval(const MountIdentity& within) : within_(within) {}

    void remove(int parent, const SourceItem& item) {
        if (S_ISDIR(item.status.st_mode)) {
            std::error_code error;
            const FileDescriptor folder = FileDescriptor::openFolderAt(parent, item.name.c_str(), O_NOFOLLOW, error);
            if (!folder) return keep(swappedOr(error));
            struct stat now {};
            if (::fstat(folder.get(), &now) != 0) return keep(lastSystemError());
            const auto mount = MountIdentity::at(folder.get(), "");
            if (!sameItem(now, item.status) || !mount || !mount->sameMountAs(within_)) return keep(changedMeanwhile());
            for (const SourceItem& child : item.children) remove(folder.get(), child);
            if (::unlinkat(parent, item.name.c_str(), AT_REMOVEDIR) != 0) keep(lastSystemError());
            return;
        }
        struct stat now {};
        if (::fstatat(parent, item.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return keep(lastSystemError());
        if (!sameItem(now, item.status) || !isUnchanged(item.status, now)) return keep(changedMeanwhile());
        if (::unlinkat(parent, item.name.c_str(), 0) != 0) keep(lastSystemError());
    }

    std::error_code firstError() const { return first_; }

private:
    void keep(std::error_code error) {
        if (!first_) first_ = error;
    }

    MountIdentity within_;
    std::error_code first_;
};

// A copy, and for a move the removal of what it copied.
std::error_code copyWith(const Place& source, const Place& target, AttributePolicy policy, bool removeSource,
                         const std::string& shownTarget) {
    struct stat status {};
    if (::fstatat(source.folder.get(), source.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return lastSystemError();
    if (S_ISDIR(status.st_mode) && isAtOrAbove(status, target.folder.get()))
        return errorOf(std::errc::invalid_argument);
    const auto sourceMount = MountIdentity::at(source.folder.get(), source.name.c_str());
    if (!sourceMount) return lastSystemError();

    TreeCopier copier(policy, removeSource);
    if (const std::error_code error = copier.copy(source.folder.get(), source.name, target.folder.get(), target.name)) {
        if (copier.madeRoot()) {
            if (const auto targetMount = MountIdentity::at(target.folder.get(), "")) {
                TreeRemoval(*targetMount).remove(target.folder.get(), target.name, shownTarget, copier.madeRoot());
            }
        }
        return error;
    }
    if (!copier.refused().empty()) {
        std::string names;
        for (const std::string& name : copier.refused()) names += (names.empty() ? "" : ", ") + name;
        LOG_WARNING("copied without some attributes. path=" + shownTarget + " attributes=" + names);
    }
    if (!removeSource) return {};
    CopiedRemoval removal(*sourceMount);
    removal.remove(source.folder.get(), copier.copied());
    if (const auto& sidecar = copier.rootSidecar())
        removal.remove(source.folder.get(), SourceItem{sidecar->name, sidecar->status, {}});
    return removal.firstError();
}

}  // namespace

namespace SafeFileOperations {

std::error_code copyItem(const std::string& from, const std::string& to) {
    Place source, target;
    if (auto error = locate(from, source)) return error;
    if (auto error = locate(to, target)) return error;
    return copyWith(source, target, AttributePolicy::warnAndContinue, false, to);
}

std::error_code moveItem(const std::string& from, const std::string& to) {
    Place source, target;
    if (auto error = locate(from, source)) return error;
    if (auto error = locate(to, target)) return error;
    struct stat status {};
    if (::fstatat(source.folder.get(), source.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return lastSystemError();
    if (S_ISDIR(status.st_mode) && isAtOrAbove(status, target.folder.get()))
        return errorOf(std::errc::invalid_argument);
    const std::error_code renamed = RenameWithoutReplacing::rename(source.folder.get(), source.name.c_str(),
                                                                   target.folder.get(), target.name.c_str());
    if (!renamed) ExtendedAttributes::carrySidecar(source.folder.get(), source.name, target.folder.get(), target.name);
    if (renamed != std::errc::cross_device_link) return renamed;
    return copyWith(source, target, AttributePolicy::requireAll, true, to);
}

}  // namespace SafeFileOperations

}  // namespace tavrin
