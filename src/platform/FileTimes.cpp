/*
 * Turns both dates into timespecs for one utimensat call, an absent date becoming UTIME_OMIT. With
 * neither date it returns before touching the path, so even a missing item raises no error.
 */
#include "platform/FileTimes.h"

#include "platform/SystemError.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace tavrin {

namespace FileTimes {
namespace {

struct timespec timespecOf(const std::optional<QDateTime>& date) {
    if (!date) return {0, UTIME_OMIT};
    const qint64 milliseconds = date->toMSecsSinceEpoch();
    qint64 seconds = milliseconds / 1000;
    qint64 remainder = milliseconds % 1000;
    // Division truncates toward zero, but tv_nsec may not be negative: -1500 ms gives -1 s and
    // -500 ms, corrected to -2 s and 500 ms.
    if (remainder < 0) {
        seconds -= 1;
        remainder += 1000;
    }
    return {time_t(seconds), long(remainder * 1000000)};
}

}  // namespace

void set(const std::string& path, const std::optional<QDateTime>& accessed, const std::optional<QDateTime>& modified) {
    if (!accessed && !modified) return;
    const struct timespec times[2] = {timespecOf(accessed), timespecOf(modified)};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throwSystemError(errno, "utimensat");
}

}  // namespace FileTimes

}  // namespace tavrin
