/*
 * Checks the compare-and-set and the counters of `Atomic`, with threads racing on one value and
 * then at the edges. The value may be absent, which a comparison can match or store but a counter
 * cannot step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "utilities/Atomic.h"

using namespace tavrin;

TEST(Atomic, OnlyOneOfManyThreadsSwapsFalseForTrue) {
    Atomic<bool> flag(false);
    std::atomic<int> winners = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i)
        threads.emplace_back([&] {
            // Nothing sets the flag back to false, so of the 1600 attempts exactly one may win; a
            // check and a write done as separate steps could let several through.
            for (int round = 0; round < 100; ++round)
                if (flag.compare(false, true)) ++winners;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(flag.value(), true);
}

TEST(Atomic, CompareTreatsTwoAbsentValuesAsEqualAndChangesNothingOnMismatch) {
    Atomic<int> empty;
    EXPECT_TRUE(empty.compare(std::nullopt, 5));
    EXPECT_EQ(empty.value(), 5);
    EXPECT_FALSE(empty.compare(std::nullopt, 7));
    EXPECT_FALSE(empty.compare(4, 7));
    EXPECT_EQ(empty.value(), 5);
    EXPECT_TRUE(empty.compare(5, std::nullopt));
    EXPECT_EQ(empty.value(), std::nullopt);
}

TEST(Atomic, CountersStepOnceEachUnderThreadsAndStopAtTheLimits) {
    Atomic<long> counter(0L);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            // Each round adds 2 and takes away 1, so 8 threads of 1000 rounds must end at 8000; a
            // lost update would shift the total.
            for (int n = 0; n < 1000; ++n) {
                counter.incrementAndGet();
                counter.incrementAndGet();
                counter.decrementAndGet();
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter.value(), 8000L);

    Atomic<int> top(INT_MAX), bottom(INT_MIN), absent;
    // A step past the limit is refused with no value and leaves the number as it was instead of
    // overflowing; stepping the other way still works.
    EXPECT_EQ(top.incrementAndGet(), std::nullopt);
    EXPECT_EQ(top.value(), INT_MAX);
    EXPECT_EQ(top.decrementAndGet(), INT_MAX - 1);
    EXPECT_EQ(bottom.decrementAndGet(), std::nullopt);
    EXPECT_EQ(bottom.value(), INT_MIN);
    EXPECT_EQ(absent.incrementAndGet(), std::nullopt);
    EXPECT_EQ(absent.value(), std::nullopt);
}
