#include "app/SearchQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include "platform/BlockOperation.h"

namespace tavrin {

namespace {

// Long enough for a walk to see its cancellation after the catalog call under way (at most about
// two seconds), short enough that quitting never seems to hang.
constexpr int quitWaitMs = 3000;

}  // namespace

SearchQueue& SearchQueue::shared() {
    // Never destroyed: its threads may still be ending while the process exits.
    static SearchQueue* queue = [] {
        auto* made = new SearchQueue();
        if (auto* app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [made] { made->cancelAll(quitWaitMs); });
        }
        return made;
    }();
    return *queue;
}

SearchQueue::SearchQueue() : pool_(new QThreadPool()) {
    pool_->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
}

void SearchQueue::add(std::shared_ptr<BlockOperation> operation) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(operations_, [](const auto& held) {
            const auto running = held.lock();
            return !running || running->isFinished();
        });
        operations_.push_back(operation);
    }
    pool_->start([operation = std::move(operation)] { operation->start(); });
}

bool SearchQueue::cancelAll(int waitMs) {
    {
        std::lock_guard lock(mutex_);
        for (const auto& held : operations_) {
            if (const auto running = held.lock()) running->cancel();
        }
    }
    return pool_->waitForDone(waitMs);
}

}  // namespace tavrin
