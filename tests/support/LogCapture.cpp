/*
 * Registers a sink with the program's log for the object's lifetime and answers queries from what
 * the sink has stored. Each query starts from a copy made under the mutex that also guards the
 * writers, so a test may read while other threads still log.
 */
#include "support/LogCapture.h"

#include <spdlog/details/null_mutex.h>

namespace tavrin {

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Line> snapshot() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void reset() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The base sink already holds `mutex_` when it calls this, so locking here would deadlock.
        // The payload is only a view, hence the copied string, and a message without a source
        // location has null names, which become empty strings.
        lines_.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size()),
                          msg.source.funcname ? msg.source.funcname : "", msg.source.filename ? msg.source.filename : "",
                          msg.source.line});
    }
    void flush_() override {}

private:
    std::vector<Line> lines_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    sink_->set_level(spdlog::level::trace);
    Log::addDestination(sink_);
}

LogCapture::~LogCapture() { Log::removeDestination(sink_); }

std::vector<LogCapture::Line> LogCapture::lines() const { return sink_->snapshot(); }

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> out;
    for (const auto& l : lines()) out.push_back(l.message);
    return out;
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

size_t LogCapture::count(const std::string& text) const {
    size_t n = 0;
    for (const auto& l : lines())
        if (l.message.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() { sink_->reset(); }

}  // namespace tavrin
