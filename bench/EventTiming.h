#pragma once

// What the window benchmarks share: an application that times every event its main thread
// handles, and a bounded run of the event loop.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace tavrin::bench {

// `Base` is QCoreApplication, or QApplication for a driver that shows widgets.
template <typename Base>
class TimedApplication : public Base {
public:
    using Base::Base;
    qint64 longestEvent = 0;
    bool notify(QObject* receiver, QEvent* event) override {
        QElapsedTimer took;
        took.start();
        const bool handled = Base::notify(receiver, event);
        longestEvent = std::max(longestEvent, took.nsecsElapsed());
        return handled;
    }
};

// Runs the event loop, `pollMs` at a time, until `done` holds; false after a minute.
template <typename Done>
bool runEventsUntil(Done done, int pollMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60'000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollMs);
    }
    return true;
}

}  // namespace tavrin::bench
