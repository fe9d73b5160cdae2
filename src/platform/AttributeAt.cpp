#include "platform/AttributeAt.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tavrin {

namespace {

// Older headers lack the number, which is the same on every architecture since the numbers were
// unified.
#ifdef SYS_getxattrat
constexpr long getxattratCall = SYS_getxattrat;
#else
constexpr long getxattratCall = 464;
#endif

#ifdef SYS_listxattrat
constexpr long listxattratCall = SYS_listxattrat;
#else
constexpr long listxattratCall = 465;
#endif

struct XattrArgs {
    uint64_t value;
    uint32_t size;
    uint32_t flags;
};

// Older kernels answer ENOSYS, and a seccomp filter that does not know the call may answer EPERM:
// from then on every read takes the /proc path.
std::atomic<bool> getxattratAvailable{true};
std::atomic<bool> listxattratAvailable{true};

// Whether the names listxattr answered (`listed` bytes, or -1 when they could not be had) may
// hold `attribute`.
bool mayHold(const char* names, ssize_t listed, const char* attribute) {
    if (listed < 0) return true;
    for (ssize_t at = 0; at < listed;) {
        const char* name = names + at;
        const size_t length = ::strnlen(name, size_t(listed - at));
        if (at + ssize_t(length) < listed && std::strcmp(name, attribute) == 0) return true;
        at += ssize_t(length) + 1;
    }
    return false;
}

// Most items have a few attribute names at most; one that has more is read as before.
constexpr size_t listedNamesSize = 512;

// Asked for the length alone, the kernel needs no buffer for the names, which saves a few percent
// of a walk whose items mostly have no attribute at all. Where items have names (a volume of Mac
// files, or one whose security module labels everything) that would be a second call for each, so
// a thread lists into its buffer once an item had names, until one has none.
thread_local bool listsLengthFirst = true;

// The names `list(buffer, size)` answers as listxattr does, the length asked first as above; 0
// when there are none.
template <typename List>
ssize_t listedNames(List&& list, char* names, size_t size) {
    if (listsLengthFirst) {
        const ssize_t length = list(nullptr, 0);
        if (length <= 0) return length;
        listsLengthFirst = false;
    }
    const ssize_t listed = list(names, size);
    if (listed == 0) listsLengthFirst = true;
    return listed;
}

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

bool mayHaveAttributeAt(int folder, const char* name, const char* attribute) {
    if (!listxattratAvailable.load(std::memory_order_relaxed)) return true;
    char names[listedNamesSize];
    const ssize_t listed = listedNames(
        [&](char* into, size_t size) {
            return ssize_t(::syscall(listxattratCall, folder, name, AT_SYMLINK_NOFOLLOW, into, size));
        },
        names, sizeof names);
    if (listed < 0 && (errno == ENOSYS || errno == EPERM)) listxattratAvailable = false;
    return mayHold(names, listed, attribute);
}

bool mayHaveAttribute(int item, const char* attribute) {
    char names[listedNamesSize];
    return mayHold(names,
                   listedNames([&](char* into, size_t size) { return ::flistxattr(item, into, size); }, names,
                               sizeof names),
                   attribute);
}

}  // namespace tavrin
