#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"

namespace tavrin {

// Sets the permission bits of `name` in `folder`, or of the item `folder` itself holds open (also
// with O_PATH) when `name` is "", never following a link: a link's own mode cannot be set, which
// answers EOPNOTSUPP. chmod and fchmodat follow a final link, so an item swapped for a link would
// pass the change on to its target. fchmodat2 (Linux 6.6) takes the flag; before it, the item is
// opened with O_PATH and changed through /proc.
inline std::error_code changeModeAt(int folder, const char* name, mode_t mode) {
#ifdef SYS_fchmodat2
    constexpr long fchmodat2Call = SYS_fchmodat2;
#else
    constexpr long fchmodat2Call = 452;  // the same on every architecture
#endif
    const int flags = name[0] == 0 ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
    if (::syscall(fchmodat2Call, folder, name, mode, flags) == 0) return {};
    if (errno != ENOSYS && errno != EPERM && errno != EINVAL) return lastSystemError();
    // Older kernels, or a seccomp filter that does not know the call.
    if (name[0] == 0) {
        return ::chmod(FileDescriptor::procPath(folder).c_str(), mode) == 0 ? std::error_code() : lastSystemError();
    }
    std::error_code error;
    const FileDescriptor item = FileDescriptor::openAt(folder, name, O_PATH | O_NOFOLLOW, error);
    if (!item) return error;
    struct stat status {};
    if (::fstat(item.get(), &status) != 0) return lastSystemError();
    if (S_ISLNK(status.st_mode)) return std::make_error_code(std::errc::operation_not_supported);
    return ::chmod(FileDescriptor::procPath(item.get()).c_str(), mode) == 0 ? std::error_code() : lastSystemError();
}

}  // namespace tavrin
