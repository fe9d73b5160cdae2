/*
 * Checks the rows of the list against real files in a temporary folder: what a row tells about a
 * file, a folder, a path that is gone and a folder without permissions. The later tests look at
 * how a folder row gets its children. childCount, child and builtChild work on state kept in the
 * row, so there the order of calls, and of changes on disk between them, is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "list_window/ListTestSupport.h"
#include "list_window/PathListItem.h"
#include "platform/Analytics.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WithoutFileAccessOverride.h"

using namespace tavrin;
using namespace tavrin::list;

namespace {

// Records the usage events sent while it lives.
struct AnalyticsRecorder {
    std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
    AnalyticsRecorder() { Analytics::install(events); }
    // Without this, events of later tests would still go to this recorder.
    ~AnalyticsRecorder() { Analytics::install(nullptr); }
};

}  // namespace

TEST(PathListItem, NoPathGivesNoRow) { EXPECT_EQ(PathListItem::make(std::nullopt), nullptr); }

TEST(PathListItem, AFileRowHoldsItsNameDatesSizeAndLocation) {
    TempDir dir;
    const Path empty = pathOf(dir.write("docs/empty.txt"));
    const Path five = pathOf(dir.write("docs/five.txt", "12345"));

    const auto emptyRow = PathListItem::make(empty);
    const auto fiveRow = PathListItem::make(five);
    ASSERT_TRUE(emptyRow && fiveRow);
    EXPECT_EQ(emptyRow->name(), QStringLiteral("empty.txt"));
    // 0 is a real size; a row without one, such as a folder's, says -1.
    EXPECT_EQ(emptyRow->byteCount(), 0);
    EXPECT_EQ(fiveRow->byteCount(), 5);
    EXPECT_FALSE(fiveRow->isExpandable());
    EXPECT_EQ(fiveRow->childCount(), 0);
    EXPECT_TRUE(fiveRow->lastModifiedDate().has_value());
    EXPECT_EQ(fiveRow->fullPath(), five.volume() + QString::fromStdString(dir.file("docs")));
    EXPECT_EQ(fiveRow->source(), five);
}

TEST(PathListItem, AVanishedItemStillGetsARowWithoutDatesOrSize) {
    TempDir dir;
    AnalyticsRecorder analytics;
    // Both recorders are in place before make, so that what making the row itself reports is
    // counted too.
    LogCapture log;
    const Path gone = pathOf(dir.file("gone.txt"));

    const auto row = PathListItem::make(gone);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->creationDate());
    EXPECT_FALSE(row->lastModifiedDate());
    EXPECT_EQ(row->byteCount(), -1);
    // Both dates were asked for and are missing, yet the failure is reported once.
    EXPECT_EQ(log.count("failed to read date information for " + dir.file("gone.txt")), 1u);
    ASSERT_EQ(analytics.events->events().size(), 1u);
    EXPECT_EQ(analytics.events->events()[0].name, QStringLiteral("Failed to read dates"));
}

TEST(PathListItem, FoldersAreExpandableWithTheirEntryCount) {
    TempDir dir;
    dir.mkdir("empty");
    dir.write("full/a");
    dir.write("full/.hidden");
    dir.mkdir("full/sub");

    const auto empty = PathListItem::make(pathOf(dir.file("empty")));
    EXPECT_TRUE(empty->isExpandable());
    EXPECT_EQ(empty->childCount(), 0);
    EXPECT_EQ(empty->byteCount(), -1);
    EXPECT_EQ(empty->child(0), nullptr);

    const auto full = PathListItem::make(pathOf(dir.file("full")));
    EXPECT_TRUE(full->isExpandable());
    // The entries a, .hidden and sub: hidden ones count, and a folder counts as one.
    EXPECT_EQ(full->childCount(), 3);
}

TEST(PathListItem, AFolderThatCannotBeListedHasNoChildrenAndLogsNothing) {
    TempDir dir;
    const std::string locked = dir.mkdir("locked");
    // Written before the permissions go, and needed so that a count of 0 means the listing failed
    // rather than that the folder is empty.
    dir.write("locked/a");
    ::chmod(locked.c_str(), 0);
    WithoutFileAccessOverride asOrdinaryUser;
    if (canOpenFolder(locked)) GTEST_SKIP() << "this user can list folders without permission";
    LogCapture log;
    const auto row = PathListItem::make(pathOf(locked));
    EXPECT_TRUE(row->isExpandable());
    EXPECT_EQ(row->childCount(), 0);
    EXPECT_TRUE(log.messages().empty());
}

TEST(PathListItem, ChildrenAreBuiltInRunsOnceFromOneListingAndLogged) {
    TempDir dir;
    // One child more than a run, so the last child lies in a second run by itself.
    const size_t count = PathListItem::childRun + 1;
    // f0 holds 1 byte, f1 holds 2 and so on, so a child can be checked by its name in whatever
    // order the listing gives them.
    for (size_t i = 0; i < count; ++i) dir.write("folder/f" + std::to_string(i), QByteArray(qsizetype(i + 1), 'x'));
    const auto folder = PathListItem::make(pathOf(dir.file("folder")));
    ASSERT_EQ(folder->childCount(), int64_t(count));
    EXPECT_EQ(folder->builtChild(0), nullptr);

    // Asking for the first builds the run that starts there, and no further.
    LogCapture log;
    const auto first = folder->child(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(folder->child(0), first);
    for (int64_t i = 0; i < int64_t(PathListItem::childRun); ++i) {
        const auto built = folder->builtChild(i);
        ASSERT_TRUE(built) << i;
        EXPECT_EQ(built->byteCount(), built->name().mid(1).toLongLong() + 1) << i;
    }
    EXPECT_EQ(folder->builtChild(int64_t(PathListItem::childRun)), nullptr);
    EXPECT_EQ(log.count("Converting path to list item completed. path=[" + first->source().posixPath() + "] time=["), 1u);
    EXPECT_EQ(log.count("Converting path to list item completed."), PathListItem::childRun);

    // The last child comes from the listing taken for the first, not from a new one.
    std::vector<std::string> names;
    for (int64_t i = 0; i < int64_t(PathListItem::childRun); ++i) names.push_back(folder->builtChild(i)->name().toStdString());
    std::string lastName;
    // The order of the listing is not known, so the child still to come is found as the name no
    // built child has.
    for (size_t i = 0; i < count; ++i) {
        const std::string name = "f" + std::to_string(i);
        if (std::find(names.begin(), names.end(), name) == names.end()) lastName = name;
    }
    // A new listing would now have childRun entries, leaving none at index childRun. The kept one
    // still gives the name, but the file is no longer there to be measured, hence -1.
    std::filesystem::rename(dir.file("folder/" + lastName), dir.file("moved"));
    const auto last = folder->child(int64_t(PathListItem::childRun));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name(), QString::fromStdString(lastName));
    EXPECT_EQ(last->byteCount(), -1);
}

TEST(PathListItem, AFolderThatShrankGivesNoChildPastItsFreshListing) {
    TempDir dir;
    dir.write("folder/a");
    dir.write("folder/b");
    dir.write("folder/c");
    const auto folder = PathListItem::make(pathOf(dir.file("folder")));
    ASSERT_EQ(folder->childCount(), 3);
    std::filesystem::remove(dir.file("folder/b"));
    std::filesystem::remove(dir.file("folder/c"));

    // The row counted 3 entries earlier, but its children come from a listing taken now, which
    // holds a alone: indexes 1 and 2 are within the count and still give null.
    EXPECT_EQ(folder->child(2), nullptr);
    EXPECT_EQ(folder->child(1), nullptr);
    ASSERT_TRUE(folder->child(0));
    EXPECT_EQ(folder->child(0)->name(), QStringLiteral("a"));
    EXPECT_EQ(folder->child(3), nullptr);
    EXPECT_EQ(folder->child(-1), nullptr);
}
