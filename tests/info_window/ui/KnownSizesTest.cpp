/*
 * Checks that one measurement serves all who wait for an item, that its result is kept for a
 * limited time, and that a folder's total includes its subfolders. The fixture gives KnownSizes a
 * measurement that blocks until released and a clock moved by hand, so a test decides when a
 * result arrives and how old it is.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>

#include "info_window/ui/KnownSizes.h"
#include "support/EventLoop.h"
#include "support/PathOf.h"
#include "support/TempDir.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

// Measurements counted and held until the test lets them finish; a clock the test moves.
struct KnownSizesTest : ::testing::Test {
    std::shared_ptr<std::atomic<int>> measured = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::chrono::steady_clock::duration> elapsed = std::make_shared<std::chrono::steady_clock::duration>();
    // Declared after the three pointers because members are initialized in order of declaration,
    // and the lambdas copy those pointers.
    KnownSizes sizes{std::make_unique<KnownSizes::Cache>(
                         KnownSizes::timeToLive, KnownSizes::maxSize,
                         [elapsed = elapsed] { return std::chrono::steady_clock::time_point() + *elapsed; }),
                     [measured = measured, release = release](const Path&) {
                         while (!*release) QThread::msleep(1);
                         ++*measured;
                         return FileSize{1234, 4096};
                     }};
    Path folder = pathOf("/measured/folder/");

    // The release comes first: a test that stopped early may leave a measurement held, and
    // waitForDone() would then never return.
    void TearDown() override {
        *release = true;
        Dispatch::backgroundQueue().waitForDone();
        processPendingEvents();
    }
};

TEST_F(KnownSizesTest, OneMeasurementPerItemServesEveryoneStillWaiting) {
    QObject firstWindow;
    auto secondWindow = std::make_unique<QObject>();
    int firstTold = 0;
    int secondTold = 0;
    EXPECT_FALSE(sizes.size(folder, &firstWindow, [&](const FileSize&) { ++firstTold; }));
    // Same window and item as above, so this request replaces that one. The steps of 1 and 10 tell
    // the outcomes apart: 10 means the latest only, 1 the first only, 11 both.
    EXPECT_FALSE(sizes.size(folder, &firstWindow, [&](const FileSize&) { firstTold += 10; }));
    EXPECT_FALSE(sizes.size(folder, secondWindow.get(), [&](const FileSize&) { ++secondTold; }));
    EXPECT_EQ(sizes.measuring(), 1u);
    secondWindow.reset();  // closed while the walk runs

    *release = true;
    ASSERT_TRUE(processEventsUntil([&] { return sizes.measuring() == 0; }));
    EXPECT_EQ(*measured, 1);
    EXPECT_EQ(firstTold, 10) << "told once, by its latest request";
    EXPECT_EQ(secondTold, 0) << "a closed window is not told";
    EXPECT_EQ(sizes.size(folder, &firstWindow, [](const FileSize&) {}), (FileSize{1234, 4096}))
        << "the late result is kept all the same";
}

TEST_F(KnownSizesTest, AnEntryServesForTwoMinutesThenTheItemIsMeasuredAgain) {
    QObject window;
    *release = true;
    sizes.size(folder, &window, [](const FileSize&) {});
    ASSERT_TRUE(processEventsUntil([&] { return sizes.measuring() == 0; }));

    *elapsed = std::chrono::seconds(119);
    // Being served must not renew the entry: if it did, at 121 seconds it would be only 2 seconds
    // old and be served again.
    EXPECT_TRUE(sizes.size(folder, &window, [](const FileSize&) {}));
    *elapsed = std::chrono::seconds(121);
    EXPECT_FALSE(sizes.size(folder, &window, [](const FileSize&) {}));
    ASSERT_TRUE(processEventsUntil([&] { return sizes.measuring() == 0; }));
    EXPECT_EQ(*measured, 2);
}

TEST(KnownSizes, TheTotalSizeOfAFolderSumsItsFilesAndOfAMissingItemIsUnknown) {
    TempDir dir;
    dir.write("tree/a", "12345");
    // Lies one level further down, so the sum 5 + 3 = 8 comes out only if the walk enters
    // subfolders.
    dir.write("tree/deeper/b", "123");
    EXPECT_EQ(KnownSizes::totalSize(pathOf(dir.file("tree"))).actual, 8);
    EXPECT_EQ(KnownSizes::totalSize(pathOf(dir.file("missing"))), FileSize::Unknown);
}

}  // namespace
