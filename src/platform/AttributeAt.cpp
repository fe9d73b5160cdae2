#include "platform/AttributeAt.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace tavrin {

namespace {

// Older headers lack the number, which is the same on every architecture since the numbers were
// unified.
#ifdef SYS_getxattrat
constexpr long getxattratCall = SYS_getxattrat;
#else
constexpr long getxattratCall = 464;
#endif

struct XattrArgs {
    uint64_t value;
    uint32_t size;
    uint32_t flags;
};

// Older kernels answer ENOSYS, and a seccomp filter that does not know the call may answer EPERM:
// from then on every read takes the /proc path.
std::atomic<bool> getxattratAvailable{true};

}  // namespace

ssize_t getAttributeAt(int folder, const char* name, const char* attribute, void* value, size_t size) {
    if (getxattratAvailable.load(std::memory_order_relaxed)) {
        XattrArgs args{reinterpret_cast<uintptr_t>(value), uint32_t(size), 0};
        const long read = ::syscall(getxattratCall, folder, name, AT_SYMLINK_NOFOLLOW, attribute, &args, sizeof args);
        if (read >= 0 || (errno != ENOSYS && errno != EPERM)) return ssize_t(read);
        getxattratAvailable = false;
    }
    if (folder == AT_FDCWD) return ::lgetxattr(name, attribute, value, size);
    return ::lgetxattr(FileDescriptor::procPath(folder, name).c_str(), attribute, value, size);
}

}  // namespace tavrin
