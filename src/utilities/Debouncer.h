#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace tavrin {

// Runs a function once the input has been quiet for `interval` seconds. Every handler that is set
// restarts the interval, so the last one set before a quiet interval is the one that runs. The
// timer lives on the run loop of the thread that first set a handler (a debouncer is used on one
// thread) and dies with the debouncer, so a debouncer destroyed before its timer fires runs nothing.
class Debouncer {
public:
    explicit Debouncer(double interval);
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    double interval() const { return interval_; }

    const std::function<void()>& handler() const { return handler_; }
    // Setting a function restarts the interval; clearing the handler arms nothing.
    void setHandler(std::function<void()> handler);

    // Drops the pending timer, if any, and starts a new one-shot timer of `interval` seconds.
    void renewInterval();

private:
    void handleTimer();

    std::function<void()> handler_;
    double interval_;
    std::unique_ptr<QTimer> timer_;
};

}  // namespace tavrin
