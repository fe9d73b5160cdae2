#include "platform/ExtendedAttributes.h"

#include "platform/SystemError.h"

#include <sys/xattr.h>

#include <cerrno>
#include <system_error>

namespace tavrin {

namespace ExtendedAttributes {

std::string linuxName(const std::string& macName) { return "user." + macName; }

namespace {

// The attribute's bytes, or none with `error` set to the failing call's errno.
std::optional<QByteArray> read(const std::string& path, const std::string& name, int& error) {
    const std::string key = linuxName(name);
    // The value may grow between sizing and reading: retry on ERANGE and trust the length that the
    // reading call reports, so that a racing writer never yields "absent" nor stale bytes.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = ::lgetxattr(path.c_str(), key.c_str(), nullptr, 0);
        if (size < 0) {
            error = errno;
            return std::nullopt;
        }
        QByteArray buffer(qsizetype(size) + 1, '\0');
        const ssize_t read = ::lgetxattr(path.c_str(), key.c_str(), buffer.data(), size_t(buffer.size()));
        if (read >= 0) {
            buffer.truncate(qsizetype(read));
            return buffer;
        }
        error = errno;
        if (error != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QByteArray> get(const std::string& path, const std::string& name) {
    int error = 0;
    return read(path, name, error);
}

int64_t length(const std::string& path, const std::string& name) {
    const ssize_t size = ::lgetxattr(path.c_str(), linuxName(name).c_str(), nullptr, 0);
    return size > 0 ? int64_t(size) : 0;
}

std::optional<QByteArray> getExisting(const std::string& path, const std::string& name) {
    int error = 0;
    std::optional<QByteArray> bytes = read(path, name, error);
    if (!bytes && error != ENODATA) throwSystemError(error, "getxattr " + name);
    return bytes;
}

void set(const std::string& path, const std::string& name, const QByteArray& data) {
    const std::string key = linuxName(name);
    if (::lsetxattr(path.c_str(), key.c_str(), data.constData(), size_t(data.size()), 0) != 0)
        throwSystemError(errno, "setxattr " + name);
}

void remove(const std::string& path, const std::string& name) {
    const std::string key = linuxName(name);
    if (::lremovexattr(path.c_str(), key.c_str()) != 0) throwSystemError(errno, "removexattr " + name);
}

}  // namespace ExtendedAttributes

}  // namespace tavrin
