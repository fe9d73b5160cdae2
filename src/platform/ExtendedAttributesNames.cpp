/*
 * Turns the kernel's list of NUL-ended names into a vector, or keeps the errno that prevented it.
 * `of` and `ofDescriptor` only choose the system call, and `read` does the sizing and splitting
 * for both.
 */
#include "platform/ExtendedAttributesNames.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>

namespace tavrin {

namespace ExtendedAttributes {

namespace {
constexpr size_t kernelListLimit = 64 * 1024;  // XATTR_LIST_MAX
constexpr size_t firstGuess = 1024;
}  // namespace

template <typename List>
NameList NameList::read(List list) {
    NameList result;
    std::string buffer;
    size_t capacity = firstGuess;
    for (int attempt = 0; attempt < 16; ++attempt) {
        buffer.resize(capacity);
        const ssize_t size = list(buffer.data(), buffer.size());
        if (size >= 0) {
            buffer.resize(size_t(size));
            break;
        }
        if (errno != ERANGE) {
            result.error_ = errno;
            return result;
        }
        // Too small: ask for the length now and grow to it, never past the kernel's limit.
        const ssize_t needed = list(nullptr, 0);
        if (needed < 0) {
            result.error_ = errno;
            return result;
        }
        // The call that just failed already had the full 64 KiB, so growing further is no use.
        if (capacity >= kernelListLimit) {
            result.error_ = E2BIG;
            return result;
        }
        // At least doubles, with 256 bytes to spare for names added meanwhile: from 1024, a needed
        // 3000 gives 3256. Doubling alone reaches the limit after six rounds.
        capacity = std::min(kernelListLimit, std::max(size_t(needed) + 256, capacity * 2));
        if (attempt == 15) result.error_ = ERANGE;
    }
    if (result.error_ != 0) return result;
    // "user.a" and "user.b" arrive as 14 bytes: the first ends at 6, the second starts at 7 and
    // ends at 13. A last name without its NUL runs to the end, and empty names are skipped.
    for (size_t at = 0; at < buffer.size();) {
        const size_t end = buffer.find('\0', at);
        const size_t stop = end == std::string::npos ? buffer.size() : end;
        if (stop > at) result.names_.emplace_back(buffer, at, stop - at);
        at = stop + 1;
    }
    return result;
}

NameList NameList::of(const std::string& path) {
    return read([&](char* list, size_t size) { return ::llistxattr(path.c_str(), list, size); });
}

NameList NameList::ofDescriptor(int fd) {
    return read([&](char* list, size_t size) { return ::flistxattr(fd, list, size); });
}

// False for a failed list too, as it holds no names: ask `ok()` before taking this for an absence.
bool NameList::contains(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

bool NameList::any(const std::function<bool(const std::string&)>& test) const {
    return std::any_of(names_.begin(), names_.end(), test);
}

}  // namespace ExtendedAttributes

}  // namespace tavrin
