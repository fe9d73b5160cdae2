/*
 * Runs the tree model of the list window together with the window's state, a QTreeView and the
 * outline object that joins them. Tests change the rows by letting the state react to events; the
 * model shares the state's data source and passes each change on to the view, and the state reads
 * the selection back through the outline. Qt's model tester watches in fatal mode, so a wrong row
 * signal ends the run even where no expectation looks at it. Real files and folders supply the
 * rows and their children.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QTreeView>

#include <filesystem>
#include <future>

#include "list_window/ListTestSupport.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/ListWindowState.h"
#include "list_window/ListWindowStore.h"
#include "list_window/ui/ItemViewOutline.h"
#include "list_window/ui/ListWindowDataSource2.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

namespace {

using Model = ListWindowDataSource2;

// A list window's state, its model under the model tester, and a tree view over it.
struct Outline {
    // Declared before the model, which is built from its data source. Members are destroyed in
    // reverse order, so the view and the tester go before the model, and the model before the
    // state.
    ListWindowState state;
    Model model{state.dataSource};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QTreeView view;
    ItemViewOutline* outline;

    Outline() {
        // A QTreeView has no selection model until it has a model, so this comes before the
        // outline is made over the two.
        view.setModel(&model);
        outline = new ItemViewOutline(&view, &model);
        state.react(ListWindowLoadedEvent(outline));
    }

    // Searches one level by the text of the name column and gives the first match at column 0, the
    // column under which child rows hang. An unknown name gives an invalid index.
    QModelIndex rowNamed(const QString& name, const QModelIndex& parent = {}) const {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, Model::nameColumn, parent);
            if (index.data().toString() == name) return index.siblingAtColumn(0);
        }
        return {};
    }
    void select(const QModelIndex& index) {
        view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

}  // namespace

TEST(ListWindowDataSource2, CellsShowWhatEachColumnNames) {
    TempDir dir;
    const Path folder = pathOf(dir.mkdir("folder"));
    const Path empty = pathOf(dir.write("empty.txt"));
    Outline outline;
    outline.state.react(added({folder, empty}));

    const auto cell = [&](int row, int column) { return outline.model.index(row, column).data(); };
    EXPECT_EQ(Model::columnIdentifier(Model::sizeColumn), QStringLiteral("size"));
    EXPECT_EQ(Model::columnIdentifier(Model::locationColumn), QStringLiteral("item_location"));
    EXPECT_EQ(cell(0, Model::nameColumn).toString(), QStringLiteral("folder"));
    // A folder's row has no size, and the cell shows a dash for that.
    EXPECT_EQ(cell(0, Model::sizeColumn).toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cell(1, Model::sizeColumn), QVariant(qint64(0)));
    EXPECT_EQ(cell(1, Model::locationColumn).toString(), empty.volume() + QString::fromStdString(dir.path()));
    EXPECT_TRUE(cell(1, Model::modifiedColumn).canConvert<QDateTime>());
    EXPECT_FALSE(outline.model.index(0, Model::iconColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(outline.model.flags(outline.model.index(0, Model::nameColumn)) & Qt::ItemIsEditable);
    // Being a folder decides this and not the number of entries: this folder is empty and can
    // still be expanded.
    EXPECT_TRUE(outline.model.hasChildren(outline.model.index(0, 0)));
    EXPECT_FALSE(outline.model.hasChildren(outline.model.index(1, 0)));
}

TEST(ListWindowDataSource2, ItemsAddedBeforeTheOutlineExistsAreShownWhenItDoes) {
    TempDir dir;
    ListWindowState state;
    // There is no model to tell yet, so the rows go into the data source alone and the model has
    // to pick them up when it is made. They keep the order given, b before a.
    state.react(added({pathOf(dir.write("b")), pathOf(dir.write("a"))}));
    Model model(state.dataSource);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, Model::nameColumn).data().toString(), QStringLiteral("b"));
    EXPECT_EQ(model.index(1, Model::nameColumn).data().toString(), QStringLiteral("a"));

    // A second model over the same rows is told of changes too, and leaving tells nobody wrong.
    {
        Model second(state.dataSource);
        QAbstractItemModelTester secondTester(&second, QAbstractItemModelTester::FailureReportingMode::Fatal);
        state.react(added({pathOf(dir.write("c"))}));
        EXPECT_EQ(second.rowCount(), 3);
    }
    // The second model is destroyed by now. Had it stayed registered with the data source, this
    // change would be told to a dead object.
    state.react(added({pathOf(dir.write("d"))}));
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(ListWindowDataSource2, SelectionAndExpandedFoldersSurviveAddingSortingAndMoving) {
    TempDir dir;
    dir.write("folder/inner.txt");
    dir.write("folder/other.txt");
    const Path folder = pathOf(dir.file("folder"));
    const Path b = pathOf(dir.write("b.txt", "22"));
    const Path c = pathOf(dir.write("c.txt", "1"));
    Outline outline;
    outline.state.react(added({folder, b}));

    const QModelIndex folderRow = outline.rowNamed("folder");
    outline.view.expand(folderRow);
    const QModelIndex inner = outline.rowNamed("inner.txt", folderRow);
    ASSERT_TRUE(inner.isValid());
    outline.select(inner);
    outline.select(outline.rowNamed("b.txt"));

    // Adding and sorting change where the rows stand, so the view's expanded and selected indexes
    // have to be carried along each time.
    outline.state.react(added({c}));
    outline.model.sort(Model::sizeColumn, Qt::DescendingOrder);
    outline.model.sort(Model::nameColumn, Qt::AscendingOrder);
    // Sorting by name does not discard the earlier sort by size: both descriptors are kept, with
    // the latest in front.
    ASSERT_EQ(outline.model.sortDescriptors().size(), 2u);
    EXPECT_EQ(outline.model.sortDescriptors()[0].key, PathListItem::Property::name);
    EXPECT_EQ(outline.model.index(0, Model::nameColumn).data().toString(), QStringLiteral("b.txt"));

    std::filesystem::rename(dir.file("b.txt"), dir.file("moved.txt"));
    outline.state.react(rebuilt({{b, pathOf(dir.file("moved.txt"))}}));

    EXPECT_TRUE(outline.view.isExpanded(outline.rowNamed("folder")));
    // The paths come in row order, not in the order of selecting: inner.txt was selected first but
    // lies under the folder, which the name sort put last.
    EXPECT_EQ(outline.state.selectedItems(),
              (std::vector<Path>{pathOf(dir.file("moved.txt")), pathOf(dir.file("folder/inner.txt"))}));

    // A moved folder keeps its place and selection; its old children go with the old row.
    outline.select(outline.rowNamed("folder"));
    std::filesystem::rename(dir.file("folder"), dir.file("renamed"));
    outline.state.react(rebuilt({{folder, pathOf(dir.file("renamed"))}}));
    const QModelIndex renamed = outline.rowNamed("renamed");
    EXPECT_EQ(renamed.row(), 2);
    // The new row lists the renamed folder for itself and finds inner.txt and other.txt there.
    EXPECT_EQ(outline.model.rowCount(renamed), 2);
    EXPECT_EQ(outline.state.selectedItems(),
              (std::vector<Path>{pathOf(dir.file("moved.txt")), pathOf(dir.file("renamed"))}));
}

TEST(ListWindowDataSource2, RemovingRowsDropsTheirSubtreesAndClearsTheSelection) {
    TempDir dir;
    dir.write("folder/inner.txt");
    const Path folder = pathOf(dir.file("folder"));
    const Path a = pathOf(dir.write("a.txt"));
    Outline outline;
    // The same path twice gives the rows a.txt, folder, a.txt, so one removal has to take rows 0
    // and 2 from around the folder.
    outline.state.react(added({a, folder, a}));
    const QModelIndex folderRow = outline.rowNamed("folder");
    outline.view.expand(folderRow);
    outline.select(outline.model.index(0, 0, folderRow));
    outline.select(outline.model.index(2, 0));

    outline.state.react(ItemsRemovedEvent({a}, false));
    ASSERT_EQ(outline.model.rowCount(), 1);
    EXPECT_TRUE(outline.view.isExpanded(outline.rowNamed("folder")));
    // The selected child belongs to the folder that stays, yet its selection goes too: a removal
    // clears the whole selection.
    EXPECT_FALSE(outline.view.selectionModel()->hasSelection());
    EXPECT_TRUE(outline.state.selectedItems().empty());

    outline.state.react(ItemsRemovedEvent({folder}, false));
    EXPECT_EQ(outline.model.rowCount(), 0);
}

// A window tells its store of every selection change as it happens, also of the one that clearing
// the selection after a removal makes while the store is reducing.
TEST(ListWindowDataSource2, ASelectionChangeToldDuringARemovalIsReducedAfterIt) {
    struct ReducedEvents : StoreMiddleware<ListWindowState> {
        std::vector<std::string> names;
        void process(const StoreEvent& event, const ListWindowState&) override {
            if (event.is<ItemsRemovedEvent>()) names.push_back("removed");
            if (event.is<ListWindowSelectionChangedEvent>()) names.push_back("selection");
        }
    };
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    const Path b = pathOf(dir.write("b"));
    const auto reduced = std::make_shared<ReducedEvents>();
    const auto store = makeListWindowStore({reduced});
    Model model(store->state().dataSource);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTreeView view;
    view.setModel(&model);
    store->dispatch(ListWindowLoadedEvent(new ItemViewOutline(&view, &model)));
    store->dispatch(added({a, b}));
    // Row 0 is a, while b is removed below, so the change of selection comes from the clearing and
    // not from the selected row disappearing.
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    std::vector<std::vector<Path>> told;
    QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, [&] {
        // Runs inside the outer dispatch: the selection must already read as empty here, and the
        // dispatch that follows is a nested one.
        told.push_back(store->state().selectedItems());
        store->dispatch(ListWindowSelectionChangedEvent(told.back()));
    });
    store->dispatch(ItemsRemovedEvent({b}, false));
    EXPECT_FALSE(view.selectionModel()->hasSelection());
    // A list of one empty list: one change was told, and nothing was selected in it.
    EXPECT_EQ(told, std::vector<std::vector<Path>>{{}});
    EXPECT_EQ(store->state().dataSource->items().size(), 1u);
    // The nested event need not be reduced when the outer dispatch returns, so the event loop runs
    // until both are recorded.
    ASSERT_TRUE(processEventsUntil([&] { return reduced->names.size() == 2; }));
    EXPECT_EQ(reduced->names, (std::vector<std::string>{"removed", "selection"}));
}

TEST(ListWindowDataSource2, AFolderThatShrankShowsEmptyRowsForWhatIsGone) {
    TempDir dir;
    dir.write("folder/a");
    dir.write("folder/b");
    ListWindowState state;
    // The row is made while the folder has two entries. Its count stays 2 after they are deleted,
    // while the listing for its children is taken later and finds nothing.
    state.react(added({pathOf(dir.file("folder"))}));
    std::filesystem::remove(dir.file("folder/a"));
    std::filesystem::remove(dir.file("folder/b"));

    Model model(state.dataSource);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTreeView view;
    view.setModel(&model);
    ItemViewOutline outline(&view, &model);
    const QModelIndex folderRow = model.index(0, 0);
    view.expand(folderRow);
    ASSERT_EQ(model.rowCount(folderRow), 2);
    const QModelIndex gone = model.index(1, Model::nameColumn, folderRow);
    EXPECT_FALSE(gone.data().isValid());
    EXPECT_FALSE(model.hasChildren(gone.siblingAtColumn(0)));
    EXPECT_EQ(model.rowAt(gone), nullptr);
    // A row without an item can be selected in the view, but it adds nothing to the selected
    // items.
    view.selectionModel()->select(gone, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(outline.selectedItems().empty());
}

TEST(ListWindowDataSource2, TheSelectionReadFromAnotherThreadIsReadOnTheMainThread) {
    TempDir dir;
    const Path a = pathOf(dir.write("a"));
    Outline outline;
    outline.state.react(added({a}));
    outline.select(outline.model.index(0, 0));

    const ListWindowState copy = outline.state;
    auto selected = std::async(std::launch::async, [&copy] { return copy.selectedItems(); });
    // The other thread waits for the main thread to read the view, so the main thread must keep
    // handling events. Calling get() straight away would leave each waiting for the other.
    ASSERT_TRUE(processEventsUntil([&] { return selected.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(selected.get(), std::vector<Path>{a});
}
