#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "platform/Log.h"

namespace tavrin {

// Records every message logged while it lives, with its severity and where it came from.
class LogCapture {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string message;
        std::string function;
        std::string file;
        int line;
    };

    LogCapture();
    ~LogCapture();

    std::vector<Line> lines() const;
    std::vector<std::string> messages() const;
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    void clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace tavrin
