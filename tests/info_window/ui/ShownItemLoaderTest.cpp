/*
 * Checks that a ShownItemLoader reads the displayed item in the background, one reading at a time,
 * and hands its subscribers only the newest result. Readings supplies a reader that blocks its
 * thread until the test grants a permit, so the test decides when a reading ends. Recorder
 * subscribes to the loader and keeps what was drawn. The tests run the event loop while they wait,
 * because the reader's thread is never the one that grants the permit.
 */
#include <gtest/gtest.h>

#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <vector>

#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/ShownItemLoader.h"
#include "support/EventLoop.h"
#include "support/PathOf.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

struct Recorder : ShownItemSubscriber {
    std::vector<std::pair<int, QString>> drawn;  // the state's displayed index and the item read
    void update(const InfoWindowState& state, const ShownItem& item) override {
        drawn.emplace_back(state.displayed, item.path.name());
    }
};

InfoWindowState showing(int displayed) {
    InfoWindowState state;
    state.paths = {pathOf("/a"), pathOf("/b"), pathOf("/c")};
    state.displayed = displayed;
    return state;
}

// Readings the test holds until it lets them go, one at a time, recording which item each read.
struct Readings {
    std::mutex mutex;
    std::vector<QString> started;
    std::atomic<int> allowed{0};
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};

    ShownItemLoader::Reader reader() {
        return [this](const Path& item) {
            {
                std::lock_guard lock(mutex);
                started.push_back(item.name());
            }
            // The increment counts this reading too: a lone reading gives 1, and one that began
            // while another ran could give 2.
            mostAtOnce = std::max(mostAtOnce.load(), ++running);
            while (allowed.load() <= 0) QThread::msleep(1);
            // Uses up the permit, so with allowed set to 1 the next reading blocks again until the
            // test sets it anew.
            --allowed;
            --running;
            return ShownItem(item);
        };
    }
    size_t startedCount() {
        std::lock_guard lock(mutex);
        return started.size();
    }
};

TEST(ShownItemLoader, ReadsTheNewestStateOnceTheRunningReadingEndsAndDrawsOnlyIt) {
    Readings readings;
    Recorder pane;
    ShownItemLoader loader(nullptr, readings.reader());
    loader.add(&pane);

    loader.update(showing(0));
    ASSERT_TRUE(processEventsUntil([&] { return readings.startedCount() == 1; }));
    loader.update(showing(1));
    loader.update(showing(2));  // both arrive while the first reading runs
    readings.allowed = 1;
    ASSERT_TRUE(processEventsUntil([&] { return readings.startedCount() == 2; }));
    readings.allowed = 1;
    ASSERT_TRUE(processEventsUntil([&] { return !pane.drawn.empty(); }));
    // Lets the background work end and then delivers what it posted, so a surplus reading or
    // drawing would show up in the expectations below.
    Dispatch::backgroundQueue().waitForDone();
    processPendingEvents();

    EXPECT_EQ(readings.started, (std::vector<QString>{"a", "c"})) << "the state in between is never read";
    EXPECT_EQ(pane.drawn, (std::vector<std::pair<int, QString>>{{2, "c"}})) << "an overtaken reading is not drawn";
    EXPECT_EQ(readings.mostAtOnce, 1);
}

TEST(ShownItemLoader, ReadsNothingWhileNoItemIsShown) {
    Readings readings;
    Recorder pane;
    ShownItemLoader loader(nullptr, readings.reader());
    loader.add(&pane);
    // The state has three paths, but the index -1 displays none of them.
    loader.update(showing(-1));
    loader.update(InfoWindowState{});  // a window with no items yet
    processPendingEvents();
    Dispatch::backgroundQueue().waitForDone();
    EXPECT_TRUE(readings.started.empty());
    EXPECT_TRUE(pane.drawn.empty());
}

}  // namespace
