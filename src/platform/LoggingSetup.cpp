/*
 * Builds the daily log files and attaches them to the log facility. run() makes one sink per
 * folder through makeFolderSink, which sets the minimum severity and the line format, and adds the
 * finished sinks at the end. Failures go to the system log writer, since the log files may not
 * exist at that point.
 */
#include "platform/LoggingSetup.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/daily_file_sink.h>

#include <memory>
#include <vector>

#include "platform/AppIdentity.h"
#include "platform/Log.h"
#include "platform/StateFolder.h"

namespace tavrin {

namespace {

// Our own severity names, so that "verbose" and "warning" read as the code calls them.
class SeverityName : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& message, const std::tm&, spdlog::memory_buf_t& out) override {
        const std::string_view name = nameOf(message.level);
        out.append(name.data(), name.data() + name.size());
    }
    // spdlog clones a formatter's custom flags along with it, so the flag has to be able to copy
    // itself.
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<SeverityName>(); }

private:
    static std::string_view nameOf(spdlog::level::level_enum level) {
        switch (level) {
        case spdlog::level::trace: return "VERBOSE";
        case spdlog::level::debug: return "DEBUG";
        case spdlog::level::info: return "INFO";
        case spdlog::level::warn: return "WARNING";
        // Takes in spdlog's critical level as well, which toSpdlog never produces.
        default: return "ERROR";
        }
    }
};

std::shared_ptr<spdlog::sinks::sink> makeFolderSink(const std::filesystem::path& folder, Log::Severity minimum,
                                                    int daysKept) {
    // Throws when the folder cannot be made; run() catches that.
    std::filesystem::create_directories(folder);
    // The two zeros switch files at midnight, false appends to a file already there, and the last
    // argument limits how many dated files are kept.
    auto sink = std::make_shared<spdlog::sinks::daily_file_sink_mt>(
        (folder / (std::string(AppIdentity::name) + ".log")).string(), 0, 0, false, uint16_t(daysKept));
    sink->set_level(Log::toSpdlog(minimum));
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flag must be added before the pattern is set, because set_pattern compiles the pattern
    // with the flags known at that moment.
    formatter->add_flag<SeverityName>('*').set_pattern(LoggingSetup::linePattern());
    sink->set_formatter(std::move(formatter));
    return sink;
}

}  // namespace

LoggingSetup::LoggingSetup(std::filesystem::path logFolder, SystemLogWriter systemLog)
    : logFolder_(std::move(logFolder)), systemLog_(std::move(systemLog)) {}

std::filesystem::path LoggingSetup::defaultFolder() { return StateFolder::path() / "logs"; }

const std::string& LoggingSetup::linePattern() {
    // "%*" is the flag that makeFolderSink registers for SeverityName; "%s" gives the source file
    // without its folders.
    static const std::string pattern = "%Y-%m-%d %H:%M:%S.%e [%*] %!() %s:%# - %v";
    return pattern;
}

bool LoggingSetup::run(bool debugLogs) {
    // The flag changes before the work starts, so a set-up that failed is not tried again by a
    // later call.
    if (!initialized_.compare(false, true)) return false;

    // Declared outside the try, so that sinks finished before an exception are still added below.
    std::vector<std::shared_ptr<spdlog::sinks::sink>> made;
    try {
        if (debugLogs) {
            systemLog_(SystemLog::Priority::notice, "Debug logs are enabled. Setting up log directory...");
            made.push_back(makeFolderSink(logFolder_ / "full", Log::Severity::debug, fullDaysKept));
        }
        made.push_back(makeFolderSink(logFolder_ / "error", Log::Severity::error, errorDaysKept));
    } catch (const std::exception& error) {
        // The error names the folder, which comes from the environment: escaped like every log line.
        systemLog_(SystemLog::Priority::error,
                   std::string("[ERROR] unable to create log directories. ") + Log::escaped(error.what()));
    }
    for (auto& sink : made) Log::addDestination(std::move(sink));
    return true;
}

}  // namespace tavrin
