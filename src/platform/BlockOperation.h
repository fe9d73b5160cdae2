#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace tavrin {

// One piece of work that a queue runs once and that can be cancelled from any thread. The body
// reads `isCancelled()` where it can stop; the completion block runs after the body, also when
// the operation was cancelled (a body cancelled before it started does not run at all).
class BlockOperation {
public:
    using Body = std::function<void(const BlockOperation&)>;

    explicit BlockOperation(Body body);
    BlockOperation(const BlockOperation&) = delete;
    BlockOperation& operator=(const BlockOperation&) = delete;

    // Set before the operation starts.
    void setCompletionBlock(std::function<void()> completion);

    // Runs the body and then the completion block on the calling thread; later calls do nothing.
    void start();
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

private:
    Body body_;
    std::function<void()> completion_;
    std::once_flag started_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
};

}  // namespace tavrin
