#pragma once

// What the window benchmarks share: an application that times every event its main thread
// handles, and a bounded run of the event loop.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tavrin::bench {

// `Base` is QCoreApplication, or QApplication for a driver that shows widgets. With
// TAVRIN_BENCH_LONG_EVENTS_MS set, every event that took longer than that many milliseconds is
// told on standard error with its receiver's class and the event's type, to find where a pause
// comes from.
template <typename Base>
class TimedApplication : public Base {
public:
    using Base::Base;
    qint64 longestEvent = 0;
    bool notify(QObject* receiver, QEvent* event) override {
        QElapsedTimer took;
        took.start();
        const int type = event->type();
        const bool handled = Base::notify(receiver, event);
        const qint64 elapsed = took.nsecsElapsed();
        longestEvent = std::max(longestEvent, elapsed);
        if (tellOver_ >= 0 && elapsed > tellOver_) {
            std::fprintf(stderr, "long event: %.1f ms, %s, type %d\n", double(elapsed) / 1e6,
                         receiver->metaObject()->className(), type);
        }
        return handled;
    }

private:
    const qint64 tellOver_ = [] {
        const char* ms = std::getenv("TAVRIN_BENCH_LONG_EVENTS_MS");
        return ms ? qint64(std::atof(ms) * 1e6) : qint64(-1);
    }();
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

// Runs the event loop until `done` holds, and answers the longest time, in milliseconds, that the
// main thread gave no turn to a timer asking every millisecond: how long a window would have
// stood frozen, events handled back to back counted together (a timer that asked less often
// would add its own wait to every pause). Negative after a minute.
template <typename Done>
double longestPauseUntil(Done done) {
    QElapsedTimer sinceTick, waited;
    sinceTick.start();
    waited.start();
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    ticks.start(1);
    while (!done()) {
        if (waited.elapsed() > 60'000) return -1;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return double(std::max(longest, sinceTick.nsecsElapsed())) / 1e6;
}

}  // namespace tavrin::bench
