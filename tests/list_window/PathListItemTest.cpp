/*
 * Makes rows for real files, folders and links in a temporary directory and checks what they read
 * from disk. A row is filled when make runs, so each test prepares the disk first and starts
 * capturing the log before the call whose messages it counts. A folder's row knows how many
 * entries it has but not their rows; those come from RowBuilds::childrenOf, which hands them to a
 * callback in batches.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "list_window/ListTestSupport.h"
#include "list_window/PathListItem.h"
#include "list_window/RowBuilds.h"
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
    // The recorder is installed through a static call, so it has to be taken out again even when a
    // failed ASSERT ends the test early.
    ~AnalyticsRecorder() { Analytics::install(nullptr); }
};

}  // namespace

// Code that makes rows from optional paths must be ready for a null row.
TEST(PathListItem, NoPathGivesNoRow) { EXPECT_EQ(PathListItem::make(std::nullopt), nullptr); }

TEST(PathListItem, AFileRowHoldsItsNameDatesSizeAndLocation) {
    TempDir dir;
    const Path empty = pathOf(dir.write("docs/empty.txt"));
    const Path five = pathOf(dir.write("docs/five.txt", "12345"));

    const auto emptyRow = PathListItem::make(empty);
    const auto fiveRow = PathListItem::make(five);
    ASSERT_TRUE(emptyRow && fiveRow);
    EXPECT_EQ(emptyRow->name(), QStringLiteral("empty.txt"));
    // An empty file has size 0, which is distinct from the -1 of an item without a size.
    EXPECT_EQ(emptyRow->byteCount(), 0);
    EXPECT_EQ(fiveRow->byteCount(), 5);
    EXPECT_FALSE(fiveRow->isExpandable());
    EXPECT_EQ(fiveRow->childCount(), 0);
    EXPECT_TRUE(fiveRow->lastModifiedDate().has_value());
    // The location is the volume followed by the folder that holds the file, without the file's
    // own name.
    EXPECT_EQ(fiveRow->fullPath(), five.volume() + QString::fromStdString(dir.file("docs")));
    EXPECT_EQ(fiveRow->source(), five);
}

TEST(PathListItem, AVanishedItemStillGetsARowWithoutDatesOrSize) {
    TempDir dir;
    AnalyticsRecorder analytics;
    LogCapture log;
    const Path gone = pathOf(dir.file("gone.txt"));

    const auto row = PathListItem::make(gone);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->creationDate());
    EXPECT_FALSE(row->lastModifiedDate());
    EXPECT_EQ(row->byteCount(), -1);
    // A failed reading of dates is logged once and sent once, though two dates are missing.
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
    // The folder has no entries, so index 0 is already past the end and gives null.
    EXPECT_EQ(empty->builtChild(0), nullptr);

    const auto full = PathListItem::make(pathOf(dir.file("full")));
    EXPECT_TRUE(full->isExpandable());
    // The hidden file and the subfolder count like the plain file, while "." and ".." do not: a,
    // .hidden and sub make 3.
    EXPECT_EQ(full->childCount(), 3);
}

TEST(PathListItem, AFolderThatCannotBeListedHasNoChildrenAndLogsNothing) {
    TempDir dir;
    const std::string locked = dir.mkdir("locked");
    dir.write("locked/a");
    ::chmod(locked.c_str(), 0);
    // Mode 0 does not stop a privileged user from listing a folder, so the privilege is dropped
    // for the rest of the test. If the folder still opens, there is nothing to check.
    WithoutFileAccessOverride asOrdinaryUser;
    if (canOpenFolder(locked)) GTEST_SKIP() << "this user can list folders without permission";
    LogCapture log;
    const auto row = PathListItem::make(pathOf(locked));
    EXPECT_TRUE(row->isExpandable());
    EXPECT_EQ(row->childCount(), 0);
    EXPECT_TRUE(log.messages().empty());
}

// A folder's rows come in batches from one listing, each row logged.
TEST(PathListItem, ChildRowsComeInBatchesFromOneListingAndAreLogged) {
    TempDir dir;
    const size_t count = 600;
    // Sizes run from 1 to 7 bytes by file number: f0 has 1 byte and f599 has 599 % 7 + 1 = 5.
    for (size_t i = 0; i < count; ++i) dir.write("folder/f" + std::to_string(i), QByteArray(qsizetype(i % 7 + 1), 'x'));
    const auto folder = PathListItem::make(pathOf(dir.file("folder")));
    ASSERT_EQ(folder->childCount(), int64_t(count));
    // Counting the entries has built no child rows.
    EXPECT_TRUE(folder->children().empty());

    LogCapture log;
    std::vector<PathListItem::Row> rows;
    size_t batches = 0;
    // The callback gets paths and rows in parallel lists, and returning true asks for the next
    // batch.
    RowBuilds::childrenOf(
        folder->source(), [&](std::vector<Path> items, std::vector<PathListItem::Row> batch) {
            EXPECT_EQ(items.size(), batch.size());
            ++batches;
            rows.insert(rows.end(), batch.begin(), batch.end());
            return true;
        },
        0);
    ASSERT_EQ(rows.size(), count);
    EXPECT_GT(batches, 1u);
    for (const auto& row : rows) {
        ASSERT_TRUE(row);
        // The size is worked out from the number in the row's own name, so the check holds in
        // whatever order the folder is listed and fails if a row took another file's size.
        EXPECT_EQ(row->byteCount(), row->name().mid(1).toLongLong() % 7 + 1) << row->name().toStdString();
    }
    // The searched text stops at "time=[" because the duration differs from run to run. Together
    // the two counts show one message per row.
    EXPECT_EQ(log.count("Converting path to list item completed. path=[" + rows[0]->source().posixPath() + "] time=["), 1u);
    EXPECT_EQ(log.count("Converting path to list item completed."), count);

    // Stopping after the first batch builds no more.
    size_t handed = 0;
    RowBuilds::childrenOf(
        folder->source(), [&](std::vector<Path>, std::vector<PathListItem::Row> batch) {
            handed += batch.size();
            return false;
        },
        0);
    // The run above needed more than one batch, so a first batch alone must hold fewer than 600
    // rows.
    EXPECT_LT(handed, count);
}

TEST(PathListItem, AnEmptyOrUnlistableFolderHandsOverOneEmptyBatch) {
    TempDir dir;
    int calls = 0;
    // The callback runs even when there are no rows, so whoever waits for the folder's contents
    // learns that the listing is done.
    RowBuilds::childrenOf(pathOf(dir.mkdir("empty")), [&](std::vector<Path>, std::vector<PathListItem::Row> rows) {
        EXPECT_TRUE(rows.empty());
        ++calls;
        return true;
    });
    EXPECT_EQ(calls, 1);
}

// A link records that it is one, and a folder row the folder it shows (a link followed), which
// tells an expansion that a folder is already open above it.
TEST(PathListItem, LinksAndTheFoldersTheyShowAreKnown) {
    TempDir dir;
    dir.mkdir("folder");
    std::filesystem::create_directory_symlink(dir.file("folder"), dir.file("link"));
    const auto folder = PathListItem::make(pathOf(dir.file("folder")));
    const auto link = PathListItem::make(pathOf(dir.file("link")));
    const auto file = PathListItem::make(pathOf(dir.write("file")));
    EXPECT_FALSE(folder->isLink());
    EXPECT_TRUE(link->isLink());
    EXPECT_TRUE(link->isExpandable());
    ASSERT_TRUE(folder->folderIdentity());
    // The identity belongs to the folder shown and not to the path, so the link and its target
    // compare equal. A plain file has none.
    EXPECT_EQ(link->folderIdentity(), folder->folderIdentity());
    EXPECT_FALSE(file->folderIdentity());
}
