/*
 * Keeps one process-wide set of threads that take work from a queue guarded by one mutex. Starting
 * work wakes an idle thread or makes a new one; a thread that finds enough others idle moves its
 * own handle to a list that a later start joins. Splitting work into parts builds on this and
 * blocks the caller until the last part has ended.
 */
#include "utilities/Walkers.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tavrin {

namespace Walkers {

namespace {

class Pool {
public:
    size_t atWork() {
        const std::lock_guard lock(mutex_);
        return atWork_;
    }

    bool start(std::function<void()> work) {
        std::unique_lock lock(mutex_);
        joinEnded(lock);
        queue_.push_back(std::move(work));
        // A woken walker counts as idle until it has the lock again, so idle walkers are weighed
        // against all queued work. With one idle and one item already waiting, 1 >= 2 fails and a
        // thread is made.
        if (idle_ >= queue_.size()) {
            changed_.notify_one();
            return true;
        }
        try {
            // The list node comes first so the thread can be given its own position; it blocks on
            // the mutex until its handle is stored.
            threads_.emplace_back();
            const auto self = std::prev(threads_.end());
            *self = std::thread([this, self] { serve(self); });
            return true;
        } catch (const std::system_error&) {
            threads_.pop_back();
            // Some walker may still free up for it; with none at all, the work is not taken.
            if (!threads_.empty()) return true;
            // The lock has been held since the push, so the last item is still this work.
            queue_.pop_back();
            return false;
        }
    }

private:
    using Threads = std::list<std::thread>;

    void serve(Threads::iterator self) {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            changed_.wait(lock, [this] { return !queue_.empty() || idle_ > kept(); });
            --idle_;
            if (queue_.empty()) break;  // more walkers idle than are kept
            std::function<void()> work = std::move(queue_.front());
            queue_.pop_front();
            ++atWork_;
            lock.unlock();
            work();
            // Destroys what the work captured before the lock is taken again.
            work = nullptr;
            lock.lock();
            --atWork_;
            if (idle_ >= kept()) break;
        }
        // Joined by the next start.
        ended_.splice(ended_.end(), threads_, self);
    }

    // Needs the lock held and returns with it held, but releases it while joining, so pool state
    // read earlier may be stale.
    void joinEnded(std::unique_lock<std::mutex>& lock) {
        if (ended_.empty()) return;
        Threads ending;
        ending.swap(ended_);
        lock.unlock();
        for (std::thread& thread : ending) thread.join();
        lock.lock();
    }

    static size_t kept() {
        static const size_t processors = usableProcessors();
        return processors;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    Threads threads_;
    Threads ended_;
    size_t idle_ = 0;
    size_t atWork_ = 0;
};

// Never destroyed, as the background queue is not: a walk still waiting on a volume that does not
// answer when the process ends must not hold up its exit.
Pool& pool() {
    static Pool* instance = new Pool;
    return *instance;
}

}  // namespace

unsigned usableProcessors() {
    cpu_set_t allowed;
    const int usable =
        ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : int(std::thread::hardware_concurrency());
    return unsigned(std::max(usable, 1));
}

bool start(std::function<void()> work) { return pool().start(std::move(work)); }

size_t atWork() { return pool().atWork(); }

void inParts(unsigned parts, const std::function<void(unsigned part)>& work) {
    std::mutex mutex;
    std::condition_variable ended;
    unsigned running = 0;
    std::vector<unsigned> leftOver;
    for (unsigned part = 1; part < parts; ++part) {
        {
            const std::lock_guard lock(mutex);
            // Counted before the start, since a part may end before start returns.
            ++running;
        }
        const bool started = start([&, part] {
            work(part);
            const std::lock_guard lock(mutex);
            // Notifies under the lock: the caller cannot return and destroy these locals until it
            // is released.
            if (--running == 0) ended.notify_one();
        });
        if (!started) {
            const std::lock_guard lock(mutex);
            --running;
            leftOver.push_back(part);
        }
    }
    if (parts > 0) work(0);
    for (const unsigned part : leftOver) work(part);
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return running == 0; });
}

}  // namespace Walkers

}  // namespace tavrin
