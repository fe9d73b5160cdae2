/*
 * Runs the work under call_once, so concurrent starters wait for it; finished_ is set before the
 * completion block, which therefore sees isFinished() true.
 */
#include "platform/BlockOperation.h"

namespace tavrin {

BlockOperation::BlockOperation(Body body) : body_(std::move(body)) {}

void BlockOperation::setCompletionBlock(std::function<void()> completion) { completion_ = std::move(completion); }

void BlockOperation::start() {
    std::call_once(started_, [this] {
        if (!cancelled_ && body_) body_(*this);
        finished_ = true;
        if (completion_) completion_();
    });
}

}  // namespace tavrin
