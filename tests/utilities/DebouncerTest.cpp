#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "support/EventLoop.h"
#include "utilities/Debouncer.h"

using namespace tavrin;

namespace {

constexpr double interval = 0.1;

// Runs the event loop until a timer started now has fired, so every timer due before it has too.
void runEventLoopFor(double seconds) {
    bool passed = false;
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, [&] { passed = true; });
    ASSERT_TRUE(processEventsUntil([&] { return passed; }, int(seconds * 1000) + 5000));
}

}  // namespace

TEST(Debouncer, RunsOnlyTheLastHandlerOnceOneIntervalAfterItWasSet) {
    Debouncer debouncer(interval);
    std::vector<int> runs;
    QElapsedTimer sinceLastSet;
    // Time passes between the sets without the event loop running, so however late this thread
    // is scheduled, no timer can fire early. By the last set a full interval has gone since the
    // first, so a renewal that did not restart the timer would fire at once.
    const auto halfInterval = std::chrono::milliseconds(int(interval * 1000 / 2));
    debouncer.setHandler([&] { runs.push_back(1); });
    std::this_thread::sleep_for(halfInterval);
    debouncer.setHandler([&] { runs.push_back(2); });
    std::this_thread::sleep_for(halfInterval);
    debouncer.setHandler([&] { runs.push_back(3); });
    sinceLastSet.start();

    ASSERT_TRUE(processEventsUntil([&] { return !runs.empty(); }));
    EXPECT_GE(sinceLastSet.elapsed(), qint64(interval * 1000) - 1);
    EXPECT_FALSE(debouncer.handler());
    runEventLoopFor(interval * 3);
    EXPECT_EQ(runs, std::vector<int>{3});
}

TEST(Debouncer, ADestroyedDebouncerOrAClearedHandlerRunsNothing) {
    int runs = 0;
    auto destroyed = std::make_unique<Debouncer>(interval);
    destroyed->setHandler([&] { ++runs; });
    destroyed.reset();
    Debouncer cleared(interval);
    cleared.setHandler([&] { ++runs; });
    cleared.setHandler(nullptr);
    runEventLoopFor(interval * 3);
    EXPECT_EQ(runs, 0);
}

TEST(Debouncer, AHandlerThatSetsANewHandlerKeepsIt) {
    Debouncer debouncer(0.01);
    std::vector<int> runs;
    debouncer.setHandler([&] {
        runs.push_back(1);
        debouncer.setHandler([&] { runs.push_back(2); });
    });
    ASSERT_TRUE(processEventsUntil([&] { return runs.size() == 2; }));
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));
}
