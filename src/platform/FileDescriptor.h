#pragma once

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "platform/SystemError.h"

namespace tavrin {

// An open file descriptor that closes itself. Work on the file system goes through descriptors
// of what was opened (fstat, fchmod, futimens, fsetxattr on it; openat, mkdirat, unlinkat,
// renameat2 relative to a folder held open), so that a path changed meanwhile cannot redirect
// it; `get()` hands the number to those calls. `openAt` takes any folder descriptor, or AT_FDCWD
// for a path relative to the working directory, and every descriptor is opened close-on-exec.
// Failures answer std::error_code (generic category, the call's errno).
class FileDescriptor {
public:
    FileDescriptor() noexcept = default;
    // Takes ownership of `fd` (-1 for none).
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() { reset(); }

    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // openat(folder, path, flags | O_CLOEXEC, mode); an empty descriptor with `error` set on failure.
    static FileDescriptor openAt(int folder, const char* path, int flags, mode_t mode, std::error_code& error) {
        FileDescriptor opened(::openat(folder, path, flags | O_CLOEXEC, mode));
        error = opened.isOpen() ? std::error_code() : lastSystemError();
        return opened;
    }
    static FileDescriptor openAt(int folder, const char* path, int flags, std::error_code& error) {
        return openAt(folder, path, flags, 0, error);
    }

    // A folder opened for listing and for calls relative to it: read-only with O_DIRECTORY, plus
    // `flags` (O_NOFOLLOW so that a final link is not followed).
    static FileDescriptor openFolderAt(int folder, const char* path, int flags, std::error_code& error) {
        return openAt(folder, path, O_RDONLY | O_DIRECTORY | flags, 0, error);
    }

    // A folder opened to be listed without moving its access date: with O_NOATIME, which the kernel
    // allows only to the folder's owner or a process with CAP_FOWNER; anyone else's folder (EPERM)
    // is opened without it.
    static FileDescriptor openFolderToListAt(int folder, const char* path, int flags, std::error_code& error) {
        FileDescriptor opened = openFolderAt(folder, path, flags | O_NOATIME, error);
        if (!opened && error == std::errc::operation_not_permitted) opened = openFolderAt(folder, path, flags, error);
        return opened;
    }

    // A folder below `root` by its path from there ("." for `root` itself), opened for listing as
    // openFolderToListAt opens it, where no part of the path may be a link nor lead above `root`:
    // a folder replaced by a link since it was listed fails (ENOTDIR, or ELOOP for a link above
    // it) instead of leading elsewhere.
    // Fails with ENOSYS where the kernel lacks openat2.
    static FileDescriptor openFolderToListBelow(int root, const char* path, std::error_code& error) {
        const auto open = [&](uint64_t flags) {
            struct open_how how {};
            how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | flags;
            how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
            long fd;
            int raced = 0;  // EAGAIN: a rename raced the lookup
            do {
                fd = ::syscall(SYS_openat2, root, path, &how, sizeof how);
            } while (fd < 0 && (errno == EINTR || (errno == EAGAIN && ++raced < 16)));
            FileDescriptor opened(int(fd < 0 ? -1 : fd));
            error = opened.isOpen() ? std::error_code() : lastSystemError();
            return opened;
        };
        FileDescriptor opened = open(O_NOATIME);
        if (!opened && error == std::errc::operation_not_permitted) opened = open(0);
        return opened;
    }

    // "/proc/thread-self/fd/N", then "/" and `name` when one is given: a path that reaches the
    // opened item itself (or the entry `name` in the opened folder) however its own path has
    // changed, for the few calls that take no descriptor. Needs /proc. The calling thread's
    // descriptors, not the process's, as a walker thread may keep a table of its own.
    static std::string procPath(int fd, const char* name = nullptr) {
        std::string path = "/proc/thread-self/fd/" + std::to_string(fd);
        if (name != nullptr) path.append("/").append(name);
        return path;
    }

    int get() const noexcept { return fd_; }
    bool isOpen() const noexcept { return fd_ >= 0; }
    explicit operator bool() const noexcept { return isOpen(); }

    // Gives up ownership without closing.
    int release() noexcept { return std::exchange(fd_, -1); }

    // Closes what it holds (ignoring a failure) and takes `fd`.
    void reset(int fd = -1) noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

    // Closes now and answers close's failure: for a file just written, where it can be the first
    // report of a failed write. The descriptor is gone either way.
    std::error_code close() noexcept {
        if (fd_ < 0) return {};
        return ::close(release()) == 0 ? std::error_code() : lastSystemError();
    }

private:
    int fd_ = -1;
};

}  // namespace tavrin
