/*
 * Checks the rows behind the list: how they sort by one or more keys, how they are added, removed
 * and replaced, and what an observer hears of each step. Short lists use real files with chosen
 * sizes and times, while the long one uses stub paths. Orders are mostly compared by name; the
 * long sort compares the rows themselves.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <filesystem>

#include "list_window/ListRows.h"
#include "list_window/ListRowsObserver.h"
#include "list_window/ListTestSupport.h"
#include "list_window/NaturalTextOrder.h"
#include "support/StubFileSystem.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

namespace {

using Property = PathListItem::Property;

// Files named and sized as given, one row each, in the order given.
std::vector<PathListItem::Row> rowsOf(const TempDir& dir, const std::vector<std::pair<std::string, int>>& files) {
    std::vector<PathListItem::Row> rows;
    // The content is as many "x" as the size asks for, so byteCount is known beforehand; 0 makes
    // an empty file.
    for (const auto& [name, size] : files) rows.push_back(PathListItem::make(pathOf(dir.write(name, QByteArray(size, 'x')))));
    return rows;
}

struct RecordingObserver : ListRowsObserver {
    // One list for every kind of call, so the order of "about to" and "done" calls is checked as
    // well as their number.
    std::vector<std::string> calls;
    void rowsAboutToBeInserted(int64_t first, int64_t last) override { note("insert", first, last); }
    void rowsInserted() override { calls.push_back("inserted"); }
    void rowsAboutToBeRemoved(int64_t first, int64_t last) override { note("remove", first, last); }
    void rowsRemoved() override { calls.push_back("removed"); }
    void rowAboutToBeReplaced(int64_t index) override { note("replace", index, index); }
    void rowReplaced(int64_t) override { calls.push_back("replaced"); }
    void rowsAboutToBeReordered() override { calls.push_back("reorder"); }
    void rowsReordered(const std::vector<int64_t>& newIndexOf) override {
        std::string order = "reordered";
        for (int64_t i : newIndexOf) order += " " + std::to_string(i);
        calls.push_back(order);
    }
    void note(const char* what, int64_t first, int64_t last) {
        calls.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
    }
};

}  // namespace

TEST(ListRows, SortsStablyByEveryDescriptorInTurn) {
    TempDir dir;
    ListRows rows;
    rows.append(rowsOf(dir, {{"a", 2}, {"B", 1}, {"c", 2}, {"d", 1}, {"e10", 1}, {"e9", 1}}));

    // B, d, e10 and e9 have size 1 and keep the order they were added in, then come a and c with
    // size 2.
    rows.sort({{Property::byteCount, true}});
    EXPECT_EQ(namesOf(rows.items()), (std::vector<QString>{"B", "d", "e10", "e9", "a", "c"}));

    // Size descends first, so a and c lead. Within a size the name decides: "B" comes before "d"
    // whatever its case, and "e9" before "e10" because digits compare as numbers.
    rows.sort({{Property::byteCount, false}, {Property::name, true}});
    EXPECT_EQ(namesOf(rows.items()), (std::vector<QString>{"a", "c", "B", "d", "e9", "e10"}));

    // Every row the same by the only key: the order stays.
    const std::vector<QString> before = namesOf(rows.items());
    rows.sort({{Property::icon, true}});
    EXPECT_EQ(namesOf(rows.items()), before);
    rows.sort({});
    EXPECT_EQ(namesOf(rows.items()), before);
}

TEST(ListRows, AbsentDatesComeFirstAndARowAddedAfterASortGoesLast) {
    TempDir dir;
    const auto sameTime = std::filesystem::file_time_type::clock::now();
    // Both files get one and the same time, so the date ties and the second key puts "a" before
    // "b", although "b" is added first.
    for (const char* name : {"b", "a"}) std::filesystem::last_write_time(dir.write(name), sameTime);
    ListRows rows;
    rows.append({PathListItem::make(pathOf(dir.file("b"))), PathListItem::make(pathOf(dir.file("missing"))),
                 PathListItem::make(pathOf(dir.file("a")))});

    rows.sort({{Property::lastModifiedDate, true}, {Property::name, true}});
    EXPECT_EQ(namesOf(rows.items()), (std::vector<QString>{"missing", "a", "b"}));
    rows.append(rowsOf(dir, {{"0", 0}}));
    EXPECT_EQ(namesOf(rows.items()), (std::vector<QString>{"missing", "a", "b", "0"}));
}

TEST(ListRows, TellsItsObserverOfEachChangeWithTheRowsItTouches) {
    TempDir dir;
    ListRows rows;
    RecordingObserver observer;
    rows.addObserver(&observer);
    rows.append(rowsOf(dir, {{"a", 3}, {"b", 1}, {"c", 3}, {"d", 3}, {"e", 1}}));
    // Adding no rows must make no call; the expected list has nothing between the first insertion
    // and the removal.
    rows.append({});
    // Rows 0, 2 and 3 have size 3. Neighbours go as one run, and the later run goes first, so the
    // indices of the earlier one still hold when its turn comes.
    rows.removeWhere([](const PathListItem& row) { return row.byteCount() == 3; });
    // After the removal the rows are "b" and "e", so index 1 replaces "e" with "f".
    rows.replace(1, PathListItem::make(pathOf(dir.write("f"))));
    rows.sort({{Property::name, false}});

    EXPECT_EQ(namesOf(rows.items()), (std::vector<QString>{"f", "b"}));
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"insert 0-4", "inserted", "remove 2-3", "removed", "remove 0-0",
                                                        "removed", "replace 1-1", "replaced", "reorder", "reordered 1 0"}));
}

// A long list is sorted through sort keys made by several threads; it must come out as its rows
// compare one by one, in both directions, with ties kept in order.
TEST(ListRows, ALongListSortsAsItsRowsCompare) {
    auto stub = std::make_shared<StubFileSystem>();
    // Several words differ just in case or accents, which is where a sort key could part from a
    // direct comparison.
    const QStringList words = {"Invoice", "invoice", "Résumé", "resume", "IMG", "ÉTÉ", "été", "10", "9"};
    std::vector<PathListItem::Row> built;
    for (int i = 0; i < 20000; ++i) {
        // The words repeat every 9 rows and the numbers every 500, so a name recurs after 4500
        // rows. In 20000 rows each name appears four or five times, which gives the ties the test
        // needs. Row 1, for example, is "10 419".
        const QString name = words[(i * 7) % words.size()] + QStringLiteral(" %1").arg((i * 7919) % 500);
        built.push_back(PathListItem::make(stub->path(QStringLiteral("/stub/") + name)));
    }
    const NaturalTextOrder order;
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        const ListSortDescriptor descriptor{Property::name, ascending};
        std::vector<PathListItem::Row> expected = built;
        // The reference order compares rows directly, two at a time, with a stable sort that
        // leaves ties as built.
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            return descriptor.compare(*a, *b, order) < 0;
        });
        ListRows rows;
        rows.append(built);
        rows.sort({descriptor});
        // Compares row pointers, not names: two rows with equal names in swapped places would
        // otherwise go unnoticed.
        EXPECT_EQ(rows.items(), expected);
    }
}
