#include "platform/SafeFileOperations.h"

#include "platform/DirectoryEntries.h"
#include "platform/FileDescriptor.h"
#include "platform/Log.h"
#include "platform/SystemError.h"
#include "platform/WithoutTrailingSlash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin {

namespace {

enum class AttributePolicy { warnAndContinue, requireAll };

std::string parentOf(const std::string& path) {
    const std::string trimmed = withoutTrailingSlash(path);
    const size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : trimmed.substr(0, slash);
}

std::string canonical(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// The names in a folder that lstat has just found to be one; a link put in its place is not
// followed.
std::vector<std::string> entryNames(const std::string& folder, std::error_code& error) {
    const FileDescriptor opened = FileDescriptor::openFolderAt(AT_FDCWD, folder.c_str(), O_NOFOLLOW, error);
    if (!opened) return {};
    return DirectoryEntries::names(opened.get(), error);
}

// Copies the user.* attributes from one item to another. Names that could not be kept are added
// to `refused`.
void copyUserAttributes(const std::string& from, const std::string& to, std::vector<std::string>& refused) {
    ssize_t size = llistxattr(from.c_str(), nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<size_t>(size));
    size = llistxattr(from.c_str(), names.data(), names.size());
    if (size <= 0) return;
    for (size_t at = 0; at < size_t(size);) {
        const std::string name(names.data() + at);
        at += name.size() + 1;
        if (name.rfind("user.", 0) != 0) continue;
        const ssize_t length = lgetxattr(from.c_str(), name.c_str(), nullptr, 0);
        std::vector<char> value(length > 0 ? size_t(length) : 0);
        const ssize_t read = length > 0 ? lgetxattr(from.c_str(), name.c_str(), value.data(), value.size()) : length;
        if (read < 0 || lsetxattr(to.c_str(), name.c_str(), value.data(), size_t(read), XATTR_CREATE) != 0)
            refused.push_back(name);
    }
}

std::error_code copyData(int from, int to) {
    for (;;) {
        const ssize_t copied = copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
        if (copied == 0) return {};
        if (copied > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return lastSystemError();
        break;
    }
    std::vector<char> buffer(size_t(1) << 17);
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

struct CopiedItem {
    std::string path;
    struct stat status;
};

class TreeCopier {
public:
    TreeCopier(AttributePolicy policy, std::string root) : policy_(policy), root_(std::move(root)) {}

    std::error_code copy(const std::string& from, const std::string& to) {
        struct stat status {};
        if (lstat(from.c_str(), &status) != 0) return lastSystemError();
        if (auto error = copyItem(from, to, status)) return error;
        copied_.push_back({from, status});
        return {};
    }

    const std::vector<std::string>& refused() const { return refused_; }
    // Every source item copied, each as it was just before its copy began, folders after what
    // they hold.
    const std::vector<CopiedItem>& copied() const { return copied_; }
    // Whether the destination itself was made, so that a failed copy can take it away again.
    bool madeRoot() const { return madeRoot_; }

private:
    std::error_code copyItem(const std::string& from, const std::string& to, const struct stat& status) {
        if (S_ISDIR(status.st_mode)) return copyFolder(from, to, status);
        if (S_ISREG(status.st_mode)) return copyFile(from, to, status);
        if (S_ISLNK(status.st_mode)) return copyLink(from, to, status);
        if (mknod(to.c_str(), status.st_mode, status.st_rdev) != 0) return lastSystemError();
        made(to);
        return finish(from, to, status);
    }

    std::error_code copyFile(const std::string& from, const std::string& to, const struct stat& status) {
        std::error_code error;
        const FileDescriptor source = FileDescriptor::openAt(AT_FDCWD, from.c_str(), O_RDONLY | O_NOFOLLOW, error);
        if (!source) return error;
        FileDescriptor target =
            FileDescriptor::openAt(AT_FDCWD, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600, error);
        if (!target) return error;
        made(to);
        if ((error = copyData(source.get(), target.get()))) return error;
        if ((error = target.close())) return error;
        return finish(from, to, status);
    }

    std::error_code copyLink(const std::string& from, const std::string& to, const struct stat& status) {
        std::vector<char> target(size_t(status.st_size) + 2);
        const ssize_t length = readlink(from.c_str(), target.data(), target.size());
        if (length < 0) return lastSystemError();
        if (size_t(length) >= target.size()) return std::make_error_code(std::errc::filename_too_long);
        if (symlink(std::string(target.data(), size_t(length)).c_str(), to.c_str()) != 0) return lastSystemError();
        made(to);
        const timespec times[2] = {status.st_atim, status.st_mtim};
        utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
        return {};
    }

    std::error_code copyFolder(const std::string& from, const std::string& to, const struct stat& status) {
        std::error_code error;
        const std::vector<std::string> names = entryNames(from, error);
        if (error) return error;
        if (mkdir(to.c_str(), 0700) != 0) return lastSystemError();
        made(to);
        for (const std::string& name : names) {
            if (auto failure = copy(from + "/" + name, to + "/" + name)) return failure;
        }
        return finish(from, to, status);
    }

    // Attributes, then mode, then times last so that nothing written afterwards changes them.
    std::error_code finish(const std::string& from, const std::string& to, const struct stat& status) {
        const size_t refusedBefore = refused_.size();
        copyUserAttributes(from, to, refused_);
        if (policy_ == AttributePolicy::requireAll && refused_.size() > refusedBefore)
            return std::make_error_code(std::errc::operation_not_supported);
        if (chmod(to.c_str(), status.st_mode & 07777) != 0) return lastSystemError();
        const timespec times[2] = {status.st_atim, status.st_mtim};
        if (utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return lastSystemError();
        return {};
    }

    void made(const std::string& path) {
        if (path == root_) madeRoot_ = true;
    }

    AttributePolicy policy_;
    std::string root_;
    bool madeRoot_ = false;
    std::vector<std::string> refused_;
    std::vector<CopiedItem> copied_;
};

// Removes an item and, for a folder, everything in it, never following a link.
std::error_code removeTree(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return lastSystemError();
    if (S_ISDIR(status.st_mode)) {
        std::error_code error;
        for (const std::string& name : entryNames(path, error)) {
            if (auto failure = removeTree(path + "/" + name)) return failure;
        }
        if (error) return error;
        if (rmdir(path.c_str()) != 0) return lastSystemError();
        return {};
    }
    if (unlink(path.c_str()) != 0) return lastSystemError();
    return {};
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Whether a file is as it was when its copy began. Removing one name of a file with several
// changes its ctime, so for those only the contents' time and size can tell.
bool isUnchanged(const struct stat& then, const struct stat& now) {
    return sameTime(now.st_mtim, then.st_mtim) && now.st_size == then.st_size &&
           (then.st_nlink > 1 || sameTime(now.st_ctim, then.st_ctim));
}

// Removes the source items of a whole copy, leaving any that changed or appeared after their copy
// began (a folder that still holds something stays with it), so that nothing the copy lacks is lost.
std::error_code removeCopied(const std::vector<CopiedItem>& items) {
    std::error_code first;
    const auto keep = [&first](std::error_code error) {
        if (!first) first = error;
    };
    for (const CopiedItem& item : items) {
        struct stat now {};
        if (lstat(item.path.c_str(), &now) != 0) {
            keep(lastSystemError());
            continue;
        }
        const struct stat& then = item.status;
        if (now.st_dev != then.st_dev || now.st_ino != then.st_ino) {
            keep(std::make_error_code(std::errc::device_or_resource_busy));
        } else if (S_ISDIR(now.st_mode)) {
            if (rmdir(item.path.c_str()) != 0) keep(lastSystemError());
        } else if (!isUnchanged(then, now)) {
            keep(std::make_error_code(std::errc::device_or_resource_busy));
        } else if (unlink(item.path.c_str()) != 0) {
            keep(lastSystemError());
        }
    }
    return first;
}

// A copy, and for a move the removal of what it copied.
std::error_code copyWith(const std::string& from, const std::string& to, AttributePolicy policy, bool removeSource) {
    if (isFolder(from) && SafeFileOperations::isInside(parentOf(to), from))
        return std::make_error_code(std::errc::invalid_argument);
    TreeCopier copier(policy, to);
    if (const std::error_code error = copier.copy(from, to)) {
        if (copier.madeRoot()) removeTree(to);
        return error;
    }
    if (!copier.refused().empty()) {
        std::string names;
        for (const std::string& name : copier.refused()) names += (names.empty() ? "" : ", ") + name;
        LOG_WARNING("copied without some attributes. path=" + to + " attributes=" + names);
    }
    return removeSource ? removeCopied(copier.copied()) : std::error_code();
}

}  // namespace

namespace SafeFileOperations {

bool isInside(const std::string& destination, const std::string& folder) {
    const std::string inner = canonical(destination);
    const std::string outer = canonical(folder);
    if (inner.empty() || outer.empty()) return false;
    if (inner == outer) return true;
    const std::string prefix = outer == "/" ? outer : outer + "/";
    return inner.compare(0, prefix.size(), prefix) == 0;
}

std::error_code copyItem(const std::string& from, const std::string& to) {
    return copyWith(from, to, AttributePolicy::warnAndContinue, false);
}

std::error_code moveItem(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    const int renameError = errno;
    const bool folder = isFolder(from);
    if (renameError == EINVAL && folder && isInside(parentOf(to), from)) return {EINVAL, std::generic_category()};
    if (renameError == EINVAL && !folder) {
        // The file system cannot rename without replacing: a hard link is just as exclusive.
        if (link(from.c_str(), to.c_str()) == 0) {
            if (unlink(from.c_str()) != 0) return lastSystemError();
            return {};
        }
        if (errno != EPERM && errno != EXDEV && errno != ENOTSUP) return lastSystemError();
    } else if (renameError != EXDEV && renameError != EINVAL) {
        return {renameError, std::generic_category()};
    }
    return copyWith(from, to, AttributePolicy::requireAll, true);
}

}  // namespace SafeFileOperations

}  // namespace tavrin
