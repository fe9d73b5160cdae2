#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace tavrin {

// The walkers: the one pool of threads behind every walk of the disk (searches, copies of trees;
// a folder size starts threads of its own, each with a descriptor table of its own) and every
// fan-out of work over many items (building and sorting rows, making the paths of a search's
// hits). Windows hand their background work to the background queue
// (Dispatch::inBackground) instead; a search runs there on a walker of its own (SearchQueue).
//
// Work runs on an idle walker, or on one made for it when none is idle, so that work that waits
// (a search whose caller has paused) never holds up other work; a walk asks for as many walkers
// as the process has processors. Idle walkers beyond that many end and are joined; the rest wait
// for the next work for as long as the process lives (a walk still waiting on a volume that does
// not answer must not hold up its exit). No walker is detached.
namespace Walkers {

// The processors this process may run on (sched_getaffinity: taskset or a container narrow it),
// at least one: the one rule by which every pool and fan-out is sized.
unsigned usableProcessors();

// Runs `work` on a walker; false when no walker could be had (no thread can be made), and the
// work did not run.
bool start(std::function<void()> work);

// The walkers running work now; for tests that check a walk leaves none at work.
size_t atWork();

// Runs `work(part)` for every part from 0 to before `parts`, the first on the calling thread and
// the others on walkers at the same time, and returns when all have ended. Parts no walker could
// be had for run on the calling thread after its own.
void inParts(unsigned parts, const std::function<void(unsigned part)>& work);

// Runs `work` on a walker and answers its result; on the calling thread at once when no walker
// could be had.
template <typename Work>
auto submit(Work work) -> std::future<std::invoke_result_t<Work>> {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    auto result = task->get_future();
    if (!start([task] { (*task)(); })) (*task)();
    return result;
}

}  // namespace Walkers

}  // namespace tavrin
