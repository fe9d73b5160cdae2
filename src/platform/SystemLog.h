#pragma once

#include <string>

namespace tavrin {

// The system log: messages that must be seen even when our own log files could not be set up.
// Each line goes to syslog and to standard error.
namespace SystemLog {

enum class Priority {
    notice,
    error
};

void write(Priority priority, const std::string& line);

}  // namespace SystemLog

}  // namespace tavrin
