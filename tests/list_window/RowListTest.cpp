#include <gtest/gtest.h>

#include <vector>

#include "list_window/RowList.h"
#include "support/PathOf.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

namespace {

// `count` distinct rows (each its own object) of one file.
std::vector<PathListItem::Row> rowsOf(const Path& file, size_t count) {
    std::vector<PathListItem::Row> rows;
    for (size_t i = 0; i < count; ++i) rows.push_back(PathListItem::make(file));
    return rows;
}

std::vector<PathListItem::Row> partOf(const std::vector<PathListItem::Row>& rows, size_t from, size_t to) {
    return {rows.begin() + std::ptrdiff_t(from), rows.begin() + std::ptrdiff_t(to)};
}

}  // namespace

// Batches of uneven sizes that end inside chunks and across them: every list keeps the rows it was
// made with, whatever was appended to it or to the lists before it since.
TEST(RowList, ListsAppendedBatchByBatchEachKeepTheirRows) {
    TempDir dir;
    const auto rows = rowsOf(pathOf(dir.write("a")), 2600);
    const std::vector<size_t> ends = {1, 700, 1024, 1025, 2047, 2600};
    std::vector<RowList> lists = {RowList()};
    size_t from = 0;
    for (size_t end : ends) {
        lists.push_back(lists.back().followedBy(partOf(rows, from, end)));
        from = end;
    }
    for (size_t i = 0; i < ends.size(); ++i) {
        const RowList& list = lists[i + 1];
        ASSERT_EQ(list.size(), ends[i]);
        EXPECT_EQ(list.toVector(), partOf(rows, 0, ends[i])) << "list of " << ends[i];
        EXPECT_TRUE(list.startsWith(lists[i]));
        EXPECT_FALSE(lists[i].startsWith(list));
    }
    EXPECT_TRUE(lists.front().empty());
}

// Two lists made from one by appending different rows (a list appended to twice, say a copy of a
// state reduced again): neither sees the other's rows, and the one they came from is unchanged.
TEST(RowList, TwoListsAppendedToOneDoNotSeeEachOthersRows) {
    TempDir dir;
    const auto rows = rowsOf(pathOf(dir.write("a")), 1300);
    const RowList base = RowList().followedBy(partOf(rows, 0, 1000));
    const RowList first = base.followedBy(partOf(rows, 1000, 1300));
    const RowList second = base.followedBy(partOf(rows, 1100, 1200));

    EXPECT_EQ(base.toVector(), partOf(rows, 0, 1000));
    EXPECT_EQ(first.toVector(), partOf(rows, 0, 1300));
    auto expected = partOf(rows, 0, 1000);
    const auto added = partOf(rows, 1100, 1200);
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(second.toVector(), expected);
    EXPECT_TRUE(second.startsWith(base));
    EXPECT_FALSE(second.startsWith(first));
    EXPECT_FALSE(first.startsWith(second));
}

// Lists that share no chunk compare by their rows.
TEST(RowList, ListsMadeApartCompareByTheirRows) {
    TempDir dir;
    const auto rows = rowsOf(pathOf(dir.write("a")), 1500);
    const RowList whole(rows);
    EXPECT_EQ(whole, RowList().followedBy(partOf(rows, 0, 10)).followedBy(partOf(rows, 10, 1500)));
    EXPECT_TRUE(whole.startsWith(RowList(partOf(rows, 0, 1200))));
    EXPECT_FALSE(whole.startsWith(RowList(partOf(rows, 1, 1201))));
    EXPECT_FALSE(whole == RowList(partOf(rows, 0, 1499)));
    EXPECT_TRUE(whole.startsWith(RowList()));
    EXPECT_EQ(std::vector<PathListItem::Row>(whole.begin() + 1400, whole.end()), partOf(rows, 1400, 1500));
}
