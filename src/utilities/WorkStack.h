#pragma once

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "utilities/Walkers.h"

namespace tavrin {

// Tasks taken from one stack by a few walkers, the calling thread among them, where a task may
// add more (the folders found while reading a folder). Last in, first out, so that a walk goes
// deep before wide and holds little. `run` returns once the stack is empty and no task runs.
template <typename Task>
class WorkStack {
public:
    // Adds a task; from any thread, also from inside a task. Wakes one waiting thread.
    void push(Task task) {
        const std::lock_guard lock(mutex_);
        pending_.push_back(std::move(task));
        if (waiting_ > 0) changed_.notify_one();
    }
    // Adds tasks. From inside a task, the thread running it keeps the last for itself, to run
    // next, and shares the rest, waking one waiting thread for each: a chain of tasks each adding
    // one runs on one thread without touching the stack, and no thread is woken for nothing.
    void pushAll(std::vector<Task>& tasks) {
        if (tasks.empty()) return;
        if (running_ == this && !kept_->has_value()) {
            kept_->emplace(std::move(tasks.back()));
            tasks.pop_back();
            if (tasks.empty()) return;
        }
        const std::lock_guard lock(mutex_);
        for (Task& task : tasks) pending_.push_back(std::move(task));
        const size_t wake = std::min(tasks.size(), size_t(waiting_));
        tasks.clear();
        if (wake == 0) return;
        if (wake == size_t(waiting_)) {
            changed_.notify_all();
        } else {
            for (size_t i = 0; i < wake; ++i) changed_.notify_one();
        }
    }

    // Each thread makes its own state with makeState() and calls perform(state, task) for every
    // task it takes, the calling thread and `threads` - 1 walkers together. Fewer serve when no more
    // walkers can be had.
    template <typename MakeState, typename Perform>
    void run(unsigned threads, MakeState makeState, Perform perform) {
        const auto work = [&] {
            auto state = makeState();
            std::optional<Task> kept;
            const auto outerStack = std::exchange(running_, this);
            const auto outerKept = std::exchange(kept_, &kept);
            std::unique_lock lock(mutex_);
            for (;;) {
                ++waiting_;
                changed_.wait(lock, [this] { return !pending_.empty() || busy_ == 0; });
                --waiting_;
                if (pending_.empty()) break;
                kept.emplace(std::move(pending_.back()));
                pending_.pop_back();
                ++busy_;
                lock.unlock();
                while (kept) {
                    Task task = std::move(*kept);
                    kept.reset();
                    perform(state, std::move(task));
                }
                lock.lock();
                // The last to finish with nothing left lets every waiting thread end.
                if (--busy_ == 0 && pending_.empty()) changed_.notify_all();
            }
            running_ = outerStack;
            kept_ = outerKept;
        };
        Walkers::inParts(std::max(threads, 1u), [&](unsigned) { work(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Task> pending_;
    int busy_ = 0;
    unsigned waiting_ = 0;
    // The stack the calling thread works for, if any, and where it keeps its next task.
    static thread_local WorkStack* running_;
    static thread_local std::optional<Task>* kept_;
};

template <typename Task>
thread_local WorkStack<Task>* WorkStack<Task>::running_ = nullptr;
template <typename Task>
thread_local std::optional<Task>* WorkStack<Task>::kept_ = nullptr;

}  // namespace tavrin
