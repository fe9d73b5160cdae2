#include "utilities/Debouncer.h"

#include <QTimer>

#include <chrono>
#include <cmath>

namespace tavrin {

Debouncer::Debouncer(double interval) : interval_(interval) {}

Debouncer::~Debouncer() = default;

void Debouncer::setHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
    if (handler_) renewInterval();
}

void Debouncer::renewInterval() {
    // One timer, made on the thread that first arms it; restarting it drops the pending shot.
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { handleTimer(); });
    }
    timer_->start(std::chrono::milliseconds(std::llround(std::max(0.0, interval_) * 1000.0)));
}

void Debouncer::handleTimer() {
    // The handler is taken out before it runs, so a handler that sets a new one keeps it armed.
    auto handler = std::move(handler_);
    handler_ = nullptr;
    if (handler) handler();
}

}  // namespace tavrin
