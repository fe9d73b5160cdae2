#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/SystemLog.h"
#include "utilities/Atomic.h"

namespace tavrin {

// Sets up the application's log files, once per process: the folder "error" (errors, kept 14
// days) always, and the folder "full" (debug and above, kept 3 days) when debug logs are on. A
// folder that cannot be made is reported to the system log; logging then starts with the
// destinations made before the failure, and the caller goes on.
class LoggingSetup {
public:
    using SystemLogWriter = std::function<void(SystemLog::Priority, const std::string&)>;

    static constexpr int fullDaysKept = 3;
    static constexpr int errorDaysKept = 14;

    explicit LoggingSetup(std::filesystem::path logFolder, SystemLogWriter systemLog = SystemLog::write);

    // $XDG_STATE_HOME/org.tavrin.Tavrin/logs, with ~/.local/state when XDG_STATE_HOME is unset.
    static std::filesystem::path defaultFolder();

    // The line format of both folders: time, severity, function, file and line, message.
    static const std::string& linePattern();

    // Does the set-up the first time it is called, from whichever thread; answers whether this
    // call did it. Later calls return at once.
    bool run(bool debugLogs);

private:
    std::filesystem::path logFolder_;
    SystemLogWriter systemLog_;
    Atomic<bool> initialized_{false};
};

}  // namespace tavrin
