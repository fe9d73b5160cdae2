#include <gtest/gtest.h>

#include <QUrl>

#include <filesystem>

#include "app/ItemsMoved.h"
#include "list_window/ItemsAddedEvent.h"
#include "list_window/ItemsRemovedEvent.h"
#include "list_window/ItemsRenamed.h"
#include "list_window/ListTestSupport.h"
#include "list_window/ListWindowLoadedEvent.h"
#include "list_window/ListWindowSelectionChangedEvent.h"
#include "list_window/ListWindowState.h"
#include "list_window/LoadedDataInvalidated.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

TEST(ListWindowState, APathAddedTwiceGetsTwoRowsAndRemovingItTakesBoth) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    ListWindowState state;
    state.react(ItemsAddedEvent({a, b, a}));
    state.react(ItemsAddedEvent({}));
    ASSERT_EQ(state.dataSource->items().size(), 3u);
    EXPECT_NE(state.dataSource->items()[0], state.dataSource->items()[2]);

    state.react(ItemsRemovedEvent({a}, false));
    EXPECT_EQ(namesOf(state.dataSource->items()), std::vector<QString>{"b"});
    EXPECT_TRUE(std::filesystem::exists(dir.file("a")));
}

TEST(ListWindowState, RemovalComparesUrlsExactly) {
    TempDir dir;
    dir.mkdir("folder");
    const Path withSlash(FileSystems::defaultFileSystem(), QUrl::fromLocalFile(QString::fromStdString(dir.file("folder/"))));
    const Path withoutSlash(FileSystems::defaultFileSystem(), QUrl::fromLocalFile(QString::fromStdString(dir.file("folder"))));
    ListWindowState state;
    state.react(ItemsAddedEvent({withSlash}));
    state.react(ItemsRemovedEvent({withoutSlash}, false));
    EXPECT_EQ(state.dataSource->items().size(), 1u);
    state.react(ItemsRemovedEvent({withSlash}, false));
    EXPECT_TRUE(state.dataSource->items().empty());
}

TEST(ListWindowState, MovedAndRenamedRootRowsAreRebuiltInPlace) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    const Path folder = pathOf(dir.mkdir("folder"));
    const Path inner = pathOf(dir.write("folder/inner"));
    ListWindowState state;
    state.react(ItemsAddedEvent({a, folder, b}));
    const auto folderRow = state.dataSource->items()[1];
    ASSERT_TRUE(folderRow->child(0));

    std::filesystem::rename(dir.file("folder"), dir.file("renamed"));
    const Path renamed = pathOf(dir.file("renamed"));
    state.react(ItemsMoved({{folder, renamed}, {inner, pathOf(dir.file("elsewhere"))}}));
    ASSERT_EQ(namesOf(state.dataSource->items()), (std::vector<QString>{"a", "renamed", "b"}));
    const auto newRow = state.dataSource->items()[1];
    EXPECT_NE(newRow, folderRow);
    EXPECT_EQ(newRow->source(), renamed);
    EXPECT_EQ(newRow->childCount(), 1);
    EXPECT_EQ(newRow->builtChild(0), nullptr);
    EXPECT_EQ(folderRow->builtChild(0)->name(), QStringLiteral("inner"));

    std::filesystem::rename(dir.file("b"), dir.file("B2"));
    state.react(ItemsRenamed({{b, pathOf(dir.file("B2"))}, {pathOf(dir.file("zz")), a}}, true));
    EXPECT_EQ(namesOf(state.dataSource->items()), (std::vector<QString>{"a", "renamed", "B2"}));
}

TEST(ListWindowState, EventsThatChangeNoRowsStillMakeANewState) {
    TempDir dir;
    ListWindowState state;
    state.react(ItemsAddedEvent({pathOf(dir.write("a"))}));
    const auto rows = state.dataSource->items();
    for (const StoreEvent* event : std::initializer_list<const StoreEvent*>{
             new ListWindowSelectionChangedEvent({}), new LoadedDataInvalidated()}) {
        state.lastUpdated = QDateTime::fromMSecsSinceEpoch(0);
        state.react(*event);
        EXPECT_GT(state.lastUpdated, QDateTime::fromMSecsSinceEpoch(0));
        EXPECT_EQ(state.dataSource->items(), rows);
        delete event;
    }
}

TEST(ListWindowState, CopiesShareTheRowsAndNothingIsSelectedBeforeTheWindowLoads) {
    TempDir dir;
    ListWindowState state;
    const ListWindowState copy = state;
    state.react(ItemsAddedEvent({pathOf(dir.write("a"))}));
    EXPECT_EQ(copy.dataSource->items().size(), 1u);
    EXPECT_TRUE(copy.selectedItems().empty());
}

TEST(ListWindowState, AnOutlineClosedWhileItsLoadedEventWaitsIsNotKept) {
    struct ClosingOutline : ListOutline {
        std::vector<Path> selectedItems() const override { return {}; }
        void deselectAll() override {}
    };
    auto outline = std::make_unique<ClosingOutline>();
    const ListWindowLoadedEvent waiting(outline.get());
    outline.reset();
    ListWindowState state;
    state.react(waiting);
    EXPECT_TRUE(state.view.isNull());
}
