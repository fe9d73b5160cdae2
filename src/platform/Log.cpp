/*
 * Sends messages, escaped to a single line, through one process-wide logger to whichever sinks are
 * currently attached. Adding or removing a sink also updates a cached lowest level, so writes()
 * can answer without a lock. A KeptLines object diverts its thread's messages into memory before
 * they reach the logger; writeKept() later passes them through write() again, where they are
 * escaped.
 */
#include "platform/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace tavrin {

namespace Log {
namespace {

struct Facility {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> destinations = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = [this] {
        auto l = std::make_shared<spdlog::logger>("tavrin", destinations);
        // The logger lets everything through, so each sink's own level decides, and it flushes
        // after every line.
        l->set_level(spdlog::level::trace);
        l->flush_on(spdlog::level::trace);
        return l;
    }();
    // The lowest level any destination takes; off with none.
    std::atomic<int> lowest{spdlog::level::off};
    std::mutex mutex;  // for the two below: spdlog's own list cannot be read safely
    std::vector<std::shared_ptr<spdlog::sinks::sink>> added;

    // Call with the mutex held. It starts over from off, since removing a sink can raise the
    // lowest level.
    void noteDestinations() {
        int level = spdlog::level::off;
        for (const auto& sink : added) level = std::min(level, int(sink->level()));
        lowest = level;
    }
};

Facility& facility() {
    static Facility instance;
    return instance;
}

// The length of the valid UTF-8 sequence starting at `at` and its code point; length 0 when the
// bytes there are not one (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, a value past U+10FFFF).
std::pair<size_t, char32_t> utf8Sequence(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) return {1, lead};
    size_t length = 0;
    char32_t value = 0;
    // C0 and C1 could only start overlong forms, and F5 and up would pass U+10FFFF. The bytes E2
    // 80 A8 start with value 2, then give 0x80 and 0x2028.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, value = lead & 0x07;
    else return {0, 0};
    if (at + length > text.size()) return {0, 0};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // The lead byte alone does not rule out overlong forms: E0 80 80 yields 0, below the 0x800
    // where three bytes are first needed.
    const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000
                                                                : 0x80;
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {0, 0};
    return {length, value};
}

bool breaksOrControls(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

void appendEscape(std::string& out, char32_t c, bool isByte) {
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    if (isByte) {
        out += "\\x";
        out += hex[(c >> 4) & 0xF];
        out += hex[c & 0xF];
        return;
    }
    // Four digits are enough, because the code points escaped here end at U+2029.
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
}

}  // namespace

spdlog::level::level_enum toSpdlog(Severity severity) {
    switch (severity) {
    case Severity::verbose: return spdlog::level::trace;
    case Severity::debug: return spdlog::level::debug;
    case Severity::info: return spdlog::level::info;
    case Severity::warning: return spdlog::level::warn;
    case Severity::error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

void addDestination(std::shared_ptr<spdlog::sinks::sink> sink) {
    Facility& all = facility();
    const std::lock_guard lock(all.mutex);
    all.added.push_back(sink);
    all.noteDestinations();
    all.destinations->add_sink(std::move(sink));
}

void removeDestination(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    Facility& all = facility();
    const std::lock_guard lock(all.mutex);
    all.destinations->remove_sink(sink);
    all.added.erase(std::remove(all.added.begin(), all.added.end(), sink), all.added.end());
    all.noteDestinations();
}

void removeAllDestinations() {
    Facility& all = facility();
    const std::lock_guard lock(all.mutex);
    all.destinations->set_sinks({});
    all.added.clear();
    all.noteDestinations();
}

// With no sink the level is off, above every severity, so the answer is false.
bool writes(Severity severity) { return int(toSpdlog(severity)) >= facility().lowest.load(std::memory_order_relaxed); }

void flush() { facility().logger->flush(); }

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto [length, value] = utf8Sequence(text, at);
        if (length == 0) {
            appendEscape(out, static_cast<uint8_t>(text[at]), true);
            // Only one byte is skipped, so a valid character right after a broken sequence
            // survives: E2 41 becomes \xe2A.
            at += 1;
            continue;
        }
        // A C0 character or DEL is one byte; C1 and the separators are code points of their own.
        if (breaksOrControls(value)) appendEscape(out, value, length == 1);
        else out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

namespace {
thread_local KeptLines* keptHere = nullptr;
}

// Keepers nest: the newest takes the lines and the destructor puts back the outer one, so they
// must end in reverse order on the thread that made them.
KeptLines::KeptLines() : outer_(std::exchange(keptHere, this)) {}
KeptLines::~KeptLines() { keptHere = outer_; }

void write(Severity severity, const char* file, int line, const char* function, std::string_view message) {
    if (keptHere) {
        // Filtered by the levels of this moment; the text is copied, but file and function stay
        // pointers that must outlive the kept line.
        if (writes(severity)) keptHere->lines_.push_back({severity, file, line, function, std::string(message)});
        return;
    }
    // The message goes in as an argument, so braces in it are not read as format fields.
    facility().logger->log(spdlog::source_loc{file, line, function}, toSpdlog(severity), "{}", escaped(message));
}

void writeKept(const std::vector<KeptLines::Line>& lines) {
    // If the calling thread has a keeper itself, the lines are kept again there.
    for (const KeptLines::Line& kept : lines) write(kept.severity, kept.file, kept.line, kept.function, kept.message);
}

}  // namespace Log

}  // namespace tavrin
