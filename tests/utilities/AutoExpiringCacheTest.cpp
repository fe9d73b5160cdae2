/*
 * Checks when entries expire and when expired ones are pruned, without real waiting. The cache
 * takes its time from a clock the test moves, and hands its prunes to a list that the test runs
 * when it chooses. The last test leaves out that list to exercise the default background queue.
 */
#include <gtest/gtest.h>

#include <QThreadPool>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "utilities/Dispatch.h"
#include "utilities/AutoExpiringCache.h"

using namespace tavrin;

namespace {

using Cache = AutoExpiringCache<std::string, int>;
using namespace std::chrono_literals;

// A clock the test moves by hand and a queue that keeps the prunes until the test runs them.
struct Harness {
    Cache::Clock::time_point now{};
    std::vector<std::function<void()>> prunes;

    std::unique_ptr<Cache> makeCache(double timeToLive, std::size_t maxSize) {
        // Both functions keep a pointer to this harness, so it must stay in place and outlive the
        // cache; the tests declare it first for that reason.
        return std::make_unique<Cache>(
            timeToLive, maxSize, [this] { return now; }, [this](std::function<void()> prune) { prunes.push_back(prune); });
    }
    void runPrunes() {
        // The list is moved out before running, so a prune that causes another one to be queued
        // cannot disturb the loop.
        auto pending = std::move(prunes);
        prunes.clear();
        for (auto& prune : pending) prune();
    }
};

}  // namespace

TEST(AutoExpiringCache, AnEntryServesUntilItsExpirationAndIsRemovedAfter) {
    Harness h;
    auto cache = h.makeCache(120, 100);
    cache->setValue("a", 1);
    struct Case {
        std::chrono::seconds age;
        std::optional<int> expected;
    };
    // The limit is inclusive: with 120 s to live, the entry is still served at exactly 120 s and
    // gone at 121 s. The count below is then zero although no prune was run.
    for (const Case& c : {Case{119s, 1}, Case{120s, 1}, Case{121s, std::nullopt}}) {
        h.now = Cache::Clock::time_point{} + c.age;
        EXPECT_EQ(cache->value("a"), c.expected) << c.age.count() << " s";
    }
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_EQ(cache->value("missing"), std::nullopt);
}

TEST(AutoExpiringCache, WritingAValueRenewsItAndWritingNoneRemovesItWithoutAPrune) {
    Harness h;
    auto cache = h.makeCache(120, 1);
    cache->setValue("a", 1);
    h.now += 100s;
    cache->setValue("a", 2);
    // Now 200 s after the first write but only 100 s after the second, so the value is served only
    // if the second write restarted its 120 s.
    h.now += 100s;
    EXPECT_EQ(cache->value("a"), 2);
    // A second key exceeds the maximum size of 1 and queues a prune. Running it empties the list,
    // so the last check sees only what the two removals did.
    cache->setValue("b", 3);
    h.runPrunes();
    cache->setValue("b", std::nullopt);
    cache->setValue("a", std::nullopt);
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_TRUE(h.prunes.empty());
}

TEST(AutoExpiringCache, AWriteAboveMaxSizeStartsOnePruneOfTheExpiredEntriesOnly) {
    Harness h;
    auto cache = h.makeCache(120, 3);
    cache->setValue("old1", 1);
    cache->setValue("old2", 2);
    h.now += 60s;
    cache->setValue("fresh1", 3);
    EXPECT_TRUE(h.prunes.empty()) << "at most maxSize entries";

    // The fourth entry is the first above the limit of 3 and queues the prune; the fifth and sixth
    // find it still pending.
    cache->setValue("fresh2", 4);
    cache->setValue("fresh3", 5);
    cache->setValue("fresh4", 6);
    EXPECT_EQ(h.prunes.size(), 1u) << "writes while a prune is pending start no second one";

    // The old entries are now 121 s old and the fresh ones 61 s, so 4 of 6 remain. That is still
    // above the limit of 3: size starts a prune, but only age removes entries.
    h.now += 61s;  // the two old entries have expired, the fresh ones have not
    h.runPrunes();
    EXPECT_EQ(cache->count(), 4u);
    EXPECT_EQ(cache->value("fresh1"), 3);

    cache->setValue("fresh5", 7);
    EXPECT_EQ(h.prunes.size(), 1u) << "a finished prune lets the next write start one";
    h.runPrunes();
    EXPECT_EQ(cache->count(), 5u) << "all fresh: the prune removes nothing";
}

TEST(AutoExpiringCache, APruneForACacheThatIsGoneDoesNothing) {
    Harness h;
    // With a maximum size of 0, the very first write queues a prune.
    auto cache = h.makeCache(120, 0);
    cache->setValue("a", 1);
    ASSERT_EQ(h.prunes.size(), 1u);
    cache.reset();
    h.runPrunes();  // must neither touch freed memory nor crash
}

TEST(AutoExpiringCache, PrunesOnTheBackgroundQueueByDefault) {
    // The background prune may read this variable from another thread, so the test changes it only
    // before the write that starts the prune.
    Cache::Clock::time_point now{};
    Cache cache(120, 2, [&] { return now; });
    cache.setValue("a", 1);
    cache.setValue("b", 2);
    now += 200s;
    cache.setValue("c", 3);
    // The third entry exceeds the limit of 2 while the first two are 200 s old; without this wait
    // the count could be taken before they are removed.
    Dispatch::backgroundQueue().waitForDone();
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.value("c"), 3);
}
