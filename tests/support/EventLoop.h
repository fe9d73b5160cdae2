#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

#include <functional>

#include "app/SearchQueue.h"
#include "utilities/Dispatch.h"

namespace tavrin {

// Runs the main thread's event loop until `done` holds or the time is up; answers `done()`.
inline bool processEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // What is awaited may come from another thread without an event; yield the core meanwhile
        // rather than spin, since the whole suite runs in parallel.
        if (!done()) QThread::msleep(1);
    }
    return done();
}

// Drains what is already queued on the main thread.
inline void processPendingEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Lets work handed to the shared background queue run to its end, with what it hands back to the
// main thread, a few rounds deep.
inline void settleBackgroundWork() {
    for (int i = 0; i < 3; ++i) {
        Dispatch::backgroundQueue().waitForDone();
        processPendingEvents();
    }
}

// Before a test program returns: a search still walking and work still on the background queue
// (a row rebuilt after the last rename, say) log and read caches that end with the process, so
// they end first, as the application makes them. What has not started is dropped; the main thread
// keeps taking events meanwhile, for work that waits on it. Work held up for good (on a hung
// mount) is left after a while: it touches nothing while it waits.
inline void finishBackgroundWork() {
    SearchQueue::shared().cancelAll(5000);
    Dispatch::backgroundQueue().clear();
    const QDeadlineTimer deadline(30000);
    while (!Dispatch::backgroundQueue().waitForDone(10) && !deadline.hasExpired()) QCoreApplication::processEvents();
}

}  // namespace tavrin
