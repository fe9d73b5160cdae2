#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/common.h>

namespace spdlog::sinks {
class sink;
}

namespace tavrin {

// The logging facility: five severities; every message carries the calling function, the source
// file and the line. Messages go to the destinations that were added; with none, nothing is logged.
namespace Log {

enum class Severity {
    verbose,
    debug,
    info,
    warning,
    error
};

spdlog::level::level_enum toSpdlog(Severity severity);

// Any spdlog sink: the log folders of LoggingSetup, or the capturing sink of tests/support.
void addDestination(std::shared_ptr<spdlog::sinks::sink> sink);
void removeDestination(const std::shared_ptr<spdlog::sinks::sink>& sink);
void removeAllDestinations();
void flush();

// Whether a message of `severity` would reach any destination, so that a caller can skip
// building a costly message nobody keeps. A destination's level is the one it had when added.
bool writes(Severity severity);

// `text` as it goes into a log line. File names, attribute texts and error texts from outside end
// up in messages, so every line break or other control character (C0, DEL, C1, the Unicode line and
// paragraph separators) is written as an escape of plain characters ("\n", "\r", "\t", "\x1b",
// "\u0085", "\u2028"), and so is each byte that is not part of valid UTF-8 ("\xff"): no outside
// text can end a line or forge one. Backslashes stay as they are.
std::string escaped(std::string_view text);

// Writes one line: the message is escaped first.
void write(Severity severity, const char* file, int line, const char* function, std::string_view message);
inline void write(Severity severity, const char* file, int line, const char* function, const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    write(severity, file, line, function, std::string_view(utf8.constData(), size_t(utf8.size())));
}
inline void write(Severity severity, const char* file, int line, const char* function, const char* message) {
    write(severity, file, line, function, std::string_view(message));
}
inline void write(Severity severity, const char* file, int line, const char* function, const std::string& message) {
    write(severity, file, line, function, std::string_view(message));
}

// While one lives, the lines written on the thread that made it are kept in it instead of being
// written: for a thread with a descriptor table of its own, where the descriptors the
// destinations write to (a log file, the system log's socket) are not open, or are other files.
// `writeKept` writes them later from a thread that shares the process's table.
class KeptLines {
public:
    struct Line {
        Severity severity;
        const char* file;
        int line;
        const char* function;
        std::string message;
    };
    KeptLines();
    ~KeptLines();
    KeptLines(const KeptLines&) = delete;
    KeptLines& operator=(const KeptLines&) = delete;

    // The lines kept so far, in the order written.
    std::vector<Line> take() { return std::exchange(lines_, {}); }

private:
    friend void write(Severity, const char*, int, const char*, std::string_view);
    std::vector<Line> lines_;
    KeptLines* outer_;
};
void writeKept(const std::vector<KeptLines::Line>& lines);

}  // namespace Log

#define LOG_AT(severity, message) ::tavrin::Log::write((severity), __FILE__, __LINE__, __func__, (message))
#define LOG_VERBOSE(message) LOG_AT(::tavrin::Log::Severity::verbose, message)
#define LOG_DEBUG(message) LOG_AT(::tavrin::Log::Severity::debug, message)
#define LOG_INFO(message) LOG_AT(::tavrin::Log::Severity::info, message)
#define LOG_WARNING(message) LOG_AT(::tavrin::Log::Severity::warning, message)
#define LOG_ERROR(message) LOG_AT(::tavrin::Log::Severity::error, message)

}  // namespace tavrin
