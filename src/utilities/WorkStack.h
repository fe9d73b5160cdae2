#pragma once

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tavrin {

// Tasks taken from one stack by a few threads, the calling thread among them, where a task may
// add more (the folders found while reading a folder). Last in, first out, so that a walk goes
// deep before wide and holds little. `run` returns once the stack is empty and no task runs.
template <typename Task>
class WorkStack {
public:
    // As many threads as the machine has processors, at most four.
    static unsigned defaultThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

    // Adds tasks; from any thread, also from inside a task.
    void push(Task task) {
        const std::lock_guard lock(mutex_);
        pending_.push_back(std::move(task));
        changed_.notify_one();
    }
    void pushAll(std::vector<Task>& tasks) {
        if (tasks.empty()) return;
        const std::lock_guard lock(mutex_);
        for (Task& task : tasks) pending_.push_back(std::move(task));
        tasks.clear();
        changed_.notify_all();
    }

    // Each thread makes its own state with makeState() and calls perform(state, task) for every
    // task it takes. Fewer threads serve when no more can be made.
    template <typename MakeState, typename Perform>
    void run(unsigned threads, MakeState makeState, Perform perform) {
        const auto work = [&] {
            auto state = makeState();
            std::unique_lock lock(mutex_);
            for (;;) {
                changed_.wait(lock, [this] { return !pending_.empty() || busy_ == 0; });
                if (pending_.empty()) break;
                Task task = std::move(pending_.back());
                pending_.pop_back();
                ++busy_;
                lock.unlock();
                perform(state, std::move(task));
                lock.lock();
                --busy_;
                changed_.notify_all();
            }
        };
        std::vector<std::thread> helpers;
        try {
            for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones already running and this one do the work.
        }
        work();
        for (std::thread& helper : helpers) helper.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Task> pending_;
    int busy_ = 0;
};

}  // namespace tavrin
