#pragma once

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "utilities/Walkers.h"

namespace tavrin {

// Tasks taken from one stack by a few walkers, the calling thread among them, where a task may
// add more (the folders found while reading a folder). Last in, first out, so that a walk goes
// deep before wide and holds little. `run` returns once the stack is empty and no task runs.
// Walkers join only when tasks wait that no thread serving the stack is free to take: a chain of
// folders, or a small tree, is read by the calling thread alone, with no thread started or woken
// for it.
template <typename Task>
class WorkStack {
public:
    // How a walker is had: `start(serve)` runs `serve` on a thread of its own and answers whether
    // it could. Walkers::start unless the walk starts threads of its own (a thread that takes a
    // descriptor table of its own must be one that ends with the walk).
    using Start = std::function<bool(std::function<void()> serve)>;
    WorkStack() = default;
    explicit WorkStack(Start start) : start_(std::move(start)) {}

    // Adds a task; from any thread, also from inside a task. Wakes one waiting thread, or asks
    // for a walker when none waits.
    void push(Task task) {
        std::vector<Task> one;
        one.push_back(std::move(task));
        share(one);
    }
    // Adds tasks. From inside a task, the thread running it keeps the last for itself, to run
    // next, and shares the rest, waking one waiting thread for each (or asking for a walker): a
    // chain of tasks each adding one runs on one thread without touching the stack, and no thread
    // is woken for nothing.
    void pushAll(std::vector<Task>& tasks) {
        if (tasks.empty()) return;
        if (running_ == this && !kept_->has_value()) {
            kept_->emplace(std::move(tasks.back()));
            tasks.pop_back();
            if (tasks.empty()) return;
        }
        share(tasks);
    }
    // Adds tasks for any serving thread to take, keeping none for the thread that adds them.
    // Queues `tasks` and wakes a waiting thread for each; for those no thread waits for, walkers
    // join while `run` allows more.
    void share(std::vector<Task>& tasks) {
        size_t joining = 0;
        {
            const std::lock_guard lock(mutex_);
            for (Task& task : tasks) pending_.push_back(std::move(task));
            const size_t wake = std::min(tasks.size(), size_t(waiting_));
            if (wake == size_t(waiting_) && wake > 0) {
                changed_.notify_all();
            } else {
                for (size_t i = 0; i < wake; ++i) changed_.notify_one();
            }
            if (work_ && serving_ < mostServing_) joining = std::min(tasks.size() - wake, size_t(mostServing_ - serving_));
            serving_ += unsigned(joining);
        }
        tasks.clear();
        // Started outside the lock: making a thread takes far longer than taking a task.
        for (; joining > 0; --joining) {
            if (start_ ? start_([this] { serve(); }) : Walkers::start([this] { serve(); })) continue;
            const std::lock_guard lock(mutex_);
            serving_ -= unsigned(joining);
            if (serving_ == 0) ended_.notify_all();
            break;
        }
    }

    // Each thread makes its own state with makeState() and calls perform(state, task) for every
    // task it takes: the calling thread, and up to `threads` - 1 walkers while tasks wait for
    // them. Fewer serve when no more walkers can be had.
    template <typename MakeState, typename Perform>
    void run(unsigned threads, MakeState makeState, Perform perform) {
        const std::function<void()> work = [&] {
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
            lock.unlock();
            running_ = outerStack;
            kept_ = outerKept;
        };
        {
            const std::lock_guard lock(mutex_);
            work_ = &work;
            serving_ = 1;
            mostServing_ = std::max(threads, 1u);
        }
        // The calling thread serves first; it waits for the walkers that joined before returning.
        work();
        std::unique_lock lock(mutex_);
        --serving_;
        ended_.wait(lock, [this] { return serving_ == 0; });
        work_ = nullptr;
    }

private:
    void serve() {
        (*work_)();
        const std::lock_guard lock(mutex_);
        if (--serving_ == 0) ended_.notify_all();
    }

    const Start start_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable ended_;
    std::vector<Task> pending_;
    int busy_ = 0;
    unsigned waiting_ = 0;
    // While `run` lasts: what each serving thread runs, how many serve (the calling thread among
    // them, walkers counted from when they are asked for), and how many may.
    const std::function<void()>* work_ = nullptr;
    unsigned serving_ = 0;
    unsigned mostServing_ = 1;
    // The stack the calling thread works for, if any, and where it keeps its next task.
    static thread_local WorkStack* running_;
    static thread_local std::optional<Task>* kept_;
};

template <typename Task>
thread_local WorkStack<Task>* WorkStack<Task>::running_ = nullptr;
template <typename Task>
thread_local std::optional<Task>* WorkStack<Task>::kept_ = nullptr;

}  // namespace tavrin
