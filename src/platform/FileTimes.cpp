/*
 * Sets file times through utimensat, leaving a date out by a marker instead of reading it back
 * first.
 */
#include "platform/FileTimes.h"

#include "platform/SystemError.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace tavrin {

namespace FileTimes {

struct timespec timeOf(const QDateTime& date) {
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    qint64 seconds = milliseconds / 1000;
    qint64 remainder = milliseconds % 1000;
    // Division rounds toward zero, but tv_nsec must not be negative: -1500 ms gives -1 and -500,
    // which become -2 s and 500000000 ns.
    if (remainder < 0) {
        seconds -= 1;
        remainder += 1000;
    }
    return {time_t(seconds), long(remainder * 1000000)};
}

void set(const std::string& path, const std::optional<struct timespec>& accessed,
         const std::optional<struct timespec>& modified) {
    if (!accessed && !modified) return;
    // UTIME_OMIT makes the kernel ignore tv_sec and keep that date.
    const struct timespec omitted = {0, UTIME_OMIT};
    const struct timespec times[2] = {accessed.value_or(omitted), modified.value_or(omitted)};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throwSystemError(errno, "utimensat");
}

}  // namespace FileTimes

}  // namespace tavrin
