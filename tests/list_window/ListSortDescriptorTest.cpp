/*
 * Builds rows from real files or from a stub file system, sorts them with sortRows and reads the
 * resulting order back through namesOf. The small tests spell out the expected order by hand. The
 * long one works it out with a plain stable sort over the descriptor's own compare, so the two
 * ways of sorting have to agree. Rows read the disk when they are made, so files are written and
 * dated first.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <filesystem>

#include "list_window/ListSortDescriptor.h"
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
    // The content is `size` bytes long, so the row's byteCount is the number given; the file is
    // written before make reads it.
    for (const auto& [name, size] : files) rows.push_back(PathListItem::make(pathOf(dir.write(name, QByteArray(size, 'x')))));
    return rows;
}

}  // namespace

TEST(ListSortDescriptor, SortsStablyByEveryDescriptorInTurn) {
    TempDir dir;
    std::vector<PathListItem::Row> rows = rowsOf(dir, {{"a", 2}, {"B", 1}, {"c", 2}, {"d", 1}, {"e10", 1}, {"e9", 1}});

    // Sizes 1 and 2 form two groups. Inside each the input order stays, which is why e10 still
    // precedes e9.
    sortRows(rows, {{Property::byteCount, true}});
    EXPECT_EQ(namesOf(rows), (std::vector<QString>{"B", "d", "e10", "e9", "a", "c"}));

    // Size 2 now leads with a and c, and the name settles ties: e9 precedes e10 because 9 is less
    // than 10 as a number.
    sortRows(rows, {{Property::byteCount, false}, {Property::name, true}});
    EXPECT_EQ(namesOf(rows), (std::vector<QString>{"a", "c", "B", "d", "e9", "e10"}));

    // Every row the same by the only key: the order stays.
    const std::vector<QString> before = namesOf(rows);
    sortRows(rows, {{Property::icon, true}});
    EXPECT_EQ(namesOf(rows), before);
    sortRows(rows, {});
    EXPECT_EQ(namesOf(rows), before);
}

TEST(ListSortDescriptor, AbsentDatesComeFirst) {
    TempDir dir;
    // One shared time makes a and b tie on the date, so the name has to decide between them.
    const auto sameTime = std::filesystem::file_time_type::clock::now();
    for (const char* name : {"b", "a"}) std::filesystem::last_write_time(dir.write(name), sameTime);
    std::vector<PathListItem::Row> rows{PathListItem::make(pathOf(dir.file("b"))),
                                        PathListItem::make(pathOf(dir.file("missing"))),
                                        PathListItem::make(pathOf(dir.file("a")))};

    sortRows(rows, {{Property::lastModifiedDate, true}, {Property::name, true}});
    EXPECT_EQ(namesOf(rows), (std::vector<QString>{"missing", "a", "b"}));
}

// A long list is sorted through sort keys made by several threads; it must come out as its rows
// compare one by one, in both directions, with ties kept in order.
TEST(ListSortDescriptor, ALongListSortsAsItsRowsCompare) {
    auto stub = std::make_shared<StubFileSystem>();
    const QStringList words = {"Invoice", "invoice", "Résumé", "resume", "IMG", "ÉTÉ", "été", "10", "9"};
    std::vector<PathListItem::Row> built;
    for (int i = 0; i < 20000; ++i) {
        // The pair of word and number repeats after 4500 steps (9 words times 500 numbers), so
        // 20000 rows hold each name four or five times and there are many ties. For i = 1 the name
        // is "10 419".
        const QString name = words[(i * 7) % words.size()] + QStringLiteral(" %1").arg((i * 7919) % 500);
        built.push_back(PathListItem::make(stub->path(QStringLiteral("/stub/") + name)));
    }
    const NaturalTextOrder order;
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending);
        const ListSortDescriptor descriptor{Property::name, ascending};
        std::vector<PathListItem::Row> expected = built;
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            return descriptor.compare(*a, *b, order) < 0;
        });
        std::vector<PathListItem::Row> rows = built;
        sortRows(rows, {descriptor});
        // Rows are compared as objects, so two rows of the same name that changed places would
        // fail here.
        EXPECT_EQ(rows, expected);
    }
}
