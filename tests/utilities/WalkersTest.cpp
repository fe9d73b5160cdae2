#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "utilities/Walkers.h"
#include "utilities/WorkStack.h"

using namespace tavrin;

// Parts that wait for one another all run at once: the walkers grow past the processors when
// every one is taken, so work that waits never holds up other work.
TEST(Walkers, RunsEveryPartOnceAndAtOnceEvenWhenEachWaitsForTheOthers) {
    const unsigned parts = Walkers::usableProcessors() * 2 + 3;
    std::mutex mutex;
    std::condition_variable arrived;
    unsigned waiting = 0;
    std::vector<int> runs(parts, 0);
    bool allMet = true;
    Walkers::inParts(parts, [&](unsigned part) {
        std::unique_lock lock(mutex);
        ++runs[part];
        ++waiting;
        arrived.notify_all();
        if (!arrived.wait_for(lock, std::chrono::seconds(10), [&] { return waiting == parts; })) allMet = false;
    });
    EXPECT_TRUE(allMet);
    EXPECT_EQ(runs, std::vector<int>(parts, 1));
}

TEST(Walkers, AnswersTheProcessorsTheProcessMayRunOn) {
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(Walkers::usableProcessors(), unsigned(CPU_COUNT(&allowed)));
    EXPECT_EQ(Walkers::submit([] { return 42; }).get(), 42);
}

// A chain of tasks, each adding the next, and a fan of tasks each adding many, all run once.
TEST(WorkStack, RunsEveryTaskAddedByAChainAndByAFan) {
    for (const int width : {1, 40}) {
        WorkStack<int> stack;
        std::atomic<int> ran{0};
        stack.push(0);
        stack.run(
            4, [] { return 0; },
            [&](int&, int depth) {
                ++ran;
                if (depth == 3 && width > 1) return;
                if (depth == 500) return;
                std::vector<int> more(size_t(width), depth + 1);
                stack.pushAll(more);
            });
        EXPECT_EQ(ran.load(), width == 1 ? 501 : 1 + 40 + 1600 + 64000) << width;
    }
}
