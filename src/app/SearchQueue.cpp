#include "app/SearchQueue.h"

#include <QCoreApplication>

#include <algorithm>

#include "platform/BlockOperation.h"
#include "utilities/Walkers.h"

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

SearchQueue::SearchQueue() = default;

void SearchQueue::add(const std::shared_ptr<BlockOperation>& operation) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(operations_, [](const auto& held) {
            const auto running = held.lock();
            return !running || running->isFinished();
        });
        operations_.push_back(operation);
        ++running_;
    }
    const auto run = [this, operation] {
        operation->start();
        const std::lock_guard lock(mutex_);
        if (--running_ == 0) ended_.notify_all();
    };
    // With no walker to be had, the search runs on the caller rather than not at all.
    if (!Walkers::start(run)) run();
}

bool SearchQueue::cancelAll(int waitMs) {
    std::unique_lock lock(mutex_);
    for (const auto& held : operations_) {
        if (const auto running = held.lock()) running->cancel();
    }
    return ended_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return running_ == 0; });
}

}  // namespace tavrin
