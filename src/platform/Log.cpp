#include "platform/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

namespace tavrin {

namespace Log {
namespace {

struct Facility {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> destinations = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = [this] {
        auto l = std::make_shared<spdlog::logger>("tavrin", destinations);
        l->set_level(spdlog::level::trace);
        l->flush_on(spdlog::level::trace);
        return l;
    }();
};

Facility& facility() {
    static Facility instance;
    return instance;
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

void addDestination(std::shared_ptr<spdlog::sinks::sink> sink) { facility().destinations->add_sink(std::move(sink)); }

void removeDestination(const std::shared_ptr<spdlog::sinks::sink>& sink) { facility().destinations->remove_sink(sink); }

void removeAllDestinations() { facility().destinations->set_sinks({}); }

void flush() { facility().logger->flush(); }

void write(Severity severity, const char* file, int line, const char* function, std::string_view message) {
    facility().logger->log(spdlog::source_loc{file, line, function}, toSpdlog(severity), "{}", message);
}

}  // namespace Log

}  // namespace tavrin
