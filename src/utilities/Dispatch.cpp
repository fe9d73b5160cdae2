/*
 * Hands work either to the thread the application object lives on, through its event queue, or to
 * one thread pool shared by the process.
 */
#include "utilities/Dispatch.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include "utilities/Walkers.h"

namespace tavrin {

namespace Dispatch {

bool isMainThread() {
    auto* app = QCoreApplication::instance();
    // With no application object each thread counts as main, so work runs at once and no null
    // object is posted to.
    return app == nullptr || QThread::currentThread() == app->thread();
}

void onMain(std::function<void()> work) {
    if (isMainThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void onMainAndWait(std::function<void()> work) {
    if (isMainThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::BlockingQueuedConnection);
}

QThreadPool& backgroundQueue() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();
        // At least two threads, so on one processor a blocked task leaves another free.
        p->setMaxThreadCount(int(std::max(2u, Walkers::usableProcessors())));
        return p;
    }();
    return *pool;
}

void inBackground(std::function<void()> work) {
    backgroundQueue().start(std::move(work));
}

}  // namespace Dispatch

}  // namespace tavrin
