/*
 * Formats a message once for syslog and once for standard error, both times with the application's
 * name in front.
 */
#include "platform/SystemLog.h"

#include <syslog.h>

#include <cstdio>

#include "platform/AppIdentity.h"

namespace tavrin {

namespace SystemLog {

void write(Priority priority, const std::string& line) {
    const int level = priority == Priority::error ? LOG_ERR : LOG_NOTICE;
    // The line is an argument, not the format, so a percent sign in it stays plain text.
    syslog(LOG_USER | level, "%s: %s", AppIdentity::name, line.c_str());
    std::fprintf(stderr, "%s: %s\n", AppIdentity::name, line.c_str());
    std::fflush(stderr);
}

}  // namespace SystemLog

}  // namespace tavrin
