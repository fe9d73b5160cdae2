#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace tavrin {

class BlockOperation;

// The one queue that runs the volume searches of every find window, each operation on a walker
// of its own (see Walkers), so that several windows can search at the same time and none of
// them waits on another's walk or on the shared background queue. Made on first use and kept for the life of the process; when the application quits,
// every operation still running is cancelled and waited for a few seconds, so that no walk is
// left running while the process tears down.
class SearchQueue {
public:
    static SearchQueue& shared();

    // Starts `operation` on a thread of the queue.
    void add(const std::shared_ptr<BlockOperation>& operation);

    // Cancels every operation that has not finished; answers whether all ended within `waitMs`.
    bool cancelAll(int waitMs);

private:
    SearchQueue();

    std::mutex mutex_;
    std::condition_variable ended_;
    std::vector<std::weak_ptr<BlockOperation>> operations_;
    size_t running_ = 0;
};

}  // namespace tavrin
