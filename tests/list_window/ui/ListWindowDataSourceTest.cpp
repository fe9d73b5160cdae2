/*
 * Runs the outline's model, its tree view and the selection updater together over real files,
 * feeding them events the way the window does. An event changes the state, the model turns the
 * difference between its list and the new one into Qt signals, and the selection is then brought
 * in line. Rows inside folders take another path: expanding a folder has them built on another
 * thread, and they reach the model while the main thread runs its events. Tests therefore wait
 * before they look inside a folder. Files are renamed on disk before the matching event is made.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QTreeView>

#include <filesystem>

#include "list_window/ListTestSupport.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/ListWindowState.h"
#include "list_window/ListWindowStore.h"
#include "list_window/ui/ListWindow.h"
#include "list_window/ui/OutlineSelectionUpdater.h"
#include "list_window/ui/ListWindowDataSource.h"
#include "list_window/ui/OutlineExpansion.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::list;

namespace {

using Model = ListWindowDataSource;

// A list window's state, its model under the model tester, and a tree view over it, the model
// and the outline's selection updated from each new state as the window's updaters do.
struct Outline {
    ListWindowState state;
    Model model;
    // Checks the model's signals and indexes as they happen and aborts on the first inconsistency,
    // so even steps without an expectation are tested. It is declared after the model, as are the
    // view and the selection, so they are destroyed before it.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QTreeView view;
    OutlineSelectionUpdater selection{&view};

    Outline() {
        ListWindow::setInitialLoad(false);
        view.setModel(&model);
    }

    // The order matters: the model must show the new rows before the selection is set, because a
    // moved item can only be selected in a row that exists.
    void react(const StoreEvent& event) {
        state.react(event);
        model.update(state);
        selection.update(state);
    }
    std::vector<Path> selectedItems() const { return model.selectedItems(view); }
    void sort(int column, Qt::SortOrder order) {
        // Sorts by sending the event a header click stands for, not through the view. The column
        // must have a sort key, since the result is dereferenced unchecked.
        react(ListSortChanged(*Model::sortKeyOf(column), order == Qt::AscendingOrder));
    }

    // Finds a row by its exact name, case included, among the direct children of `parent`. It
    // returns the index in column 0, where a tree's children hang, or an invalid index when there
    // is no such row. The index is not a persistent one, so look the row up again after rows have
    // changed places.
    QModelIndex rowNamed(const QString& name, const QModelIndex& parent = {}) const {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, Model::nameColumn, parent);
            if (index.data().toString() == name) return index.siblingAtColumn(0);
        }
        return {};
    }
    // Expands the folder and waits for its rows, built off the main thread, to arrive.
    bool expand(const QModelIndex& folder, int rows) {
        // `rows` is the final count. Rows may come in several batches, so waiting for just any row
        // could end too early.
        view.expand(folder);
        return processEventsUntil([&] { return model.rowCount(folder) == rows; });
    }
    void select(const QModelIndex& index) {
        // Without the Clear flag this adds to what is already selected, and the Rows flag takes in
        // the other columns.
        view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

}  // namespace

TEST(ListWindowDataSource, CellsShowWhatEachColumnNames) {
    TempDir dir;
    const Path folder = pathOf(dir.mkdir("folder"));
    const Path empty = pathOf(dir.write("empty.txt"));
    Outline outline;
    outline.react(added({folder, empty}));

    const auto cell = [&](int row, int column) { return outline.model.index(row, column).data(); };
    EXPECT_EQ(Model::columnIdentifier(Model::sizeColumn), QStringLiteral("size"));
    EXPECT_EQ(Model::columnIdentifier(Model::locationColumn), QStringLiteral("item_location"));
    EXPECT_EQ(cell(0, Model::nameColumn).toString(), QStringLiteral("folder"));
    // A folder has no size and shows a dash, while an empty file shows the number 0, so the two
    // cannot be mistaken for each other.
    EXPECT_EQ(cell(0, Model::sizeColumn).toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cell(1, Model::sizeColumn), QVariant(qint64(0)));
    EXPECT_EQ(cell(1, Model::locationColumn).toString(), empty.volume() + QString::fromStdString(dir.path()));
    EXPECT_TRUE(cell(1, Model::modifiedColumn).canConvert<QDateTime>());
    EXPECT_FALSE(outline.model.index(0, Model::iconColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(outline.model.flags(outline.model.index(0, Model::nameColumn)) & Qt::ItemIsEditable);
    // This folder is empty and still says it has children: the answer goes by whether the row can
    // be expanded, not by its number of entries.
    EXPECT_TRUE(outline.model.hasChildren(outline.model.index(0, 0)));
    EXPECT_FALSE(outline.model.hasChildren(outline.model.index(1, 0)));
}

TEST(ListWindowDataSource, ItemsAddedBeforeTheOutlineExistsAreShownWhenItDoes) {
    TempDir dir;
    ListWindowState state;
    state.react(added({pathOf(dir.write("b")), pathOf(dir.write("a"))}));
    Model model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The model is handed a state that is already filled and must catch up in this one update.
    model.update(state);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, Model::nameColumn).data().toString(), QStringLiteral("b"));
    EXPECT_EQ(model.index(1, Model::nameColumn).data().toString(), QStringLiteral("a"));

    // A second model over the same rows shows them too, and leaving changes nothing for the first.
    {
        Model second;
        QAbstractItemModelTester secondTester(&second, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Only the second model is told of this state. The first goes from two rows to four in a
        // single update later, having missed the list of three.
        state.react(added({pathOf(dir.write("c"))}));
        second.update(state);
        EXPECT_EQ(second.rowCount(), 3);
    }
    state.react(added({pathOf(dir.write("d"))}));
    model.update(state);
    EXPECT_EQ(model.rowCount(), 4);
}

// Each new list is announced as the one change that makes it from the list shown.
TEST(ListWindowDataSource, AnnouncesEachNewListAsTheChangeThatMadeIt) {
    TempDir dir;
    std::vector<std::string> told;
    Outline outline;
    Model& model = outline.model;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        told.push_back("insert " + std::to_string(first) + "-" + std::to_string(last));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        told.push_back("remove " + std::to_string(first) + "-" + std::to_string(last));
    });
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [&] { told.push_back("layout"); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { told.push_back("reset"); });
    const auto file = [&](const char* name, int size) { return pathOf(dir.write(name, QByteArray(size, 'x'))); };
    const Path a = file("a", 3), b = file("b", 1), c = file("c", 3), d = file("d", 3), e = file("e", 1);

    // Traced: five rows go in at 0-4, and the empty addition tells nothing. From a, b, c, d, e the
    // neighbours c and d leave as the one range 2-3, then a leaves as 0-0.
    outline.react(added({a, b, c, d, e}));
    outline.react(added({}));
    outline.react(ItemsRemovedEvent({c, d}, false));
    outline.react(ItemsRemovedEvent({a}, false));
    std::filesystem::rename(dir.file("e"), dir.file("f"));
    // Replacing the row of e by one for f is told as a layout change and not as a reset, which
    // would make a view forget its selection and open folders. The sort of b, f into f, b is told
    // the same way.
    outline.react(rebuilt({{e, pathOf(dir.file("f"))}}));
    outline.sort(Model::nameColumn, Qt::DescendingOrder);

    EXPECT_EQ(outline.rowNamed("f").row(), 0);
    EXPECT_EQ(outline.rowNamed("b").row(), 1);
    EXPECT_EQ(told, (std::vector<std::string>{"insert 0-4", "remove 2-3", "remove 0-0", "layout", "layout"}));
}

TEST(ListWindowDataSource, SelectionAndExpandedFoldersSurviveAddingSortingAndMoving) {
    TempDir dir;
    dir.write("folder/inner.txt");
    dir.write("folder/other.txt");
    const Path folder = pathOf(dir.file("folder"));
    const Path b = pathOf(dir.write("b.txt", "22"));
    const Path c = pathOf(dir.write("c.txt", "1"));
    Outline outline;
    outline.react(added({folder, b}));

    const QModelIndex folderRow = outline.rowNamed("folder");
    ASSERT_TRUE(outline.expand(folderRow, 2));
    const QModelIndex inner = outline.rowNamed("inner.txt", folderRow);
    ASSERT_TRUE(inner.isValid());
    outline.select(inner);
    outline.select(outline.rowNamed("b.txt"));

    // The list is now folder, b.txt, c.txt; the two sorts end in b.txt, c.txt, folder. The folder
    // thus moves from first to last while it is open and has a selected child.
    outline.react(added({c}));
    outline.sort(Model::sizeColumn, Qt::DescendingOrder);
    outline.sort(Model::nameColumn, Qt::AscendingOrder);
    EXPECT_EQ(outline.model.index(0, Model::nameColumn).data().toString(), QStringLiteral("b.txt"));

    std::filesystem::rename(dir.file("b.txt"), dir.file("moved.txt"));
    // The new row stays where b.txt was, although "moved.txt" would sort last by name.
    outline.react(rebuilt({{b, pathOf(dir.file("moved.txt"))}}));

    EXPECT_TRUE(outline.view.isExpanded(outline.rowNamed("folder")));
    // The paths come from top to bottom of the outline, not in the order picked: inner.txt was
    // selected first but sits lower.
    EXPECT_EQ(outline.selectedItems(),
              (std::vector<Path>{pathOf(dir.file("moved.txt")), pathOf(dir.file("folder/inner.txt"))}));

    // A moved folder keeps its place and selection; its old children go with the old row.
    outline.select(outline.rowNamed("folder"));
    std::filesystem::rename(dir.file("folder"), dir.file("renamed"));
    outline.react(rebuilt({{folder, pathOf(dir.file("renamed"))}}));
    const QModelIndex renamed = outline.rowNamed("renamed");
    EXPECT_EQ(renamed.row(), 2);
    // The test does not expand the new row; its two children have to be fetched again without
    // being asked for. inner.txt, selected until now, drops out of the selection because its row
    // was a child of the old one.
    EXPECT_TRUE(processEventsUntil([&] { return outline.model.rowCount(renamed) == 2; }));
    EXPECT_EQ(outline.selectedItems(),
              (std::vector<Path>{pathOf(dir.file("moved.txt")), pathOf(dir.file("renamed"))}));
}

TEST(ListWindowDataSource, RemovingRowsDropsTheirSubtreesAndClearsTheSelection) {
    TempDir dir;
    dir.write("folder/inner.txt");
    const Path folder = pathOf(dir.file("folder"));
    const Path a = pathOf(dir.write("a.txt"));
    Outline outline;
    // The same file stands at rows 0 and 2 with the folder between them, so its removal has to
    // take two separate ranges.
    outline.react(added({a, folder, a}));
    const QModelIndex folderRow = outline.rowNamed("folder");
    ASSERT_TRUE(outline.expand(folderRow, 1));
    // Selects a row inside the folder and the second row of a.txt, so the selection spans two
    // levels.
    outline.select(outline.model.index(0, 0, folderRow));
    outline.select(outline.model.index(2, 0));

    outline.react(ItemsRemovedEvent({a}, false));
    ASSERT_EQ(outline.model.rowCount(), 1);
    EXPECT_TRUE(outline.view.isExpanded(outline.rowNamed("folder")));
    // inner.txt is still shown in the open folder, but a removal clears the whole selection and
    // not just the rows that went.
    EXPECT_FALSE(outline.view.selectionModel()->hasSelection());
    EXPECT_TRUE(outline.selectedItems().empty());

    // The folder goes while it is open, so the model must give up its child row as well; the
    // tester watches the signals.
    outline.react(ItemsRemovedEvent({folder}, false));
    EXPECT_EQ(outline.model.rowCount(), 0);
}

// The rows of a folder are built off the main thread once it is expanded: none is there at once.
TEST(ListWindowDataSource, AnExpandedFolderTakesItsRowsLater) {
    TempDir dir;
    for (int i = 0; i < 40; ++i) dir.write("folder/f" + std::to_string(i));
    Outline outline;
    outline.react(added({pathOf(dir.file("folder"))}));
    const QModelIndex folderRow = outline.rowNamed("folder");
    ASSERT_TRUE(outline.model.hasChildren(folderRow));
    outline.view.expand(folderRow);
    // No events have run since the expansion, so even rows that are already built cannot have been
    // taken in.
    EXPECT_EQ(outline.model.rowCount(folderRow), 0);
    ASSERT_TRUE(processEventsUntil([&] { return outline.model.rowCount(folderRow) == 40; }));
    // Runs what is still waiting, so that a second loading of the same folder would show up as
    // more than 40 rows.
    processPendingEvents();
    EXPECT_EQ(outline.model.rowCount(folderRow), 40);
    for (int row = 0; row < 40; ++row) EXPECT_TRUE(outline.model.rowAt(outline.model.index(row, 0, folderRow))) << row;
}

// "*" opens every folder below, as its rows arrive, but no link: a link opens when its own row is
// expanded, and a folder already open above a row (a link back up) cannot be opened there.
TEST(ListWindowDataSource, ExpandingAllOpensFoldersBelowButNoLinkOrFolderOpenAbove) {
    TempDir dir;
    // The tree is top/sub/deep/file.txt, with two links in it: top/sub/up leads back to top, and
    // top/across leads to other, which lies outside.
    dir.write("top/sub/deep/file.txt");
    dir.write("other/elsewhere.txt");
    std::filesystem::create_directory_symlink(dir.file("top"), dir.file("top/sub/up"));
    std::filesystem::create_directory_symlink(dir.file("other"), dir.file("top/across"));
    Outline outline;
    // It has to be attached to the view and the model before the key arrives, because it takes
    // part in what "*" does.
    OutlineExpansion expansion(&outline.view, &outline.model);
    outline.react(added({pathOf(dir.file("top"))}));
    const QModelIndex top = outline.rowNamed("top");

    outline.view.setCurrentIndex(top);
    QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    // The key is delivered at once, but only the first step can happen here. Deeper folders open
    // as the rows of the level above arrive.
    QCoreApplication::sendEvent(&outline.view, &star);
    ASSERT_TRUE(processEventsUntil([&] {
        // The indexes are looked up anew in each pass, since sub and deep do not exist until their
        // parents' rows have come.
        const QModelIndex deep = outline.rowNamed("deep", outline.rowNamed("sub", top));
        return deep.isValid() && outline.rowNamed("file.txt", deep).isValid();
    }));
    // Gives a wrongly opened link time to show before the checks that it is closed.
    processPendingEvents();
    const QModelIndex sub = outline.rowNamed("sub", top);
    const QModelIndex up = outline.rowNamed("up", sub);
    const QModelIndex across = outline.rowNamed("across", top);
    EXPECT_TRUE(outline.view.isExpanded(sub));
    EXPECT_TRUE(outline.view.isExpanded(outline.rowNamed("deep", sub)));
    ASSERT_TRUE(up.isValid());
    // The link leads to top, which is open above it. With neither children nor anything to fetch
    // it cannot be opened, which would otherwise repeat the same folders without end.
    EXPECT_FALSE(outline.model.hasChildren(up));
    EXPECT_FALSE(outline.model.canFetchMore(up));
    ASSERT_TRUE(across.isValid());
    EXPECT_FALSE(outline.view.isExpanded(across));

    // The same link that "*" passed over opens when it is expanded by itself, and shows the one
    // file of other.
    ASSERT_TRUE(outline.expand(across, 1));
    EXPECT_TRUE(outline.rowNamed("elsewhere.txt", across).isValid());
}

// A renamed or moved item shows its new name and place in every row, however deep, and the next
// rename of it starts from there.
TEST(ListWindowDataSource, RowsOfAMovedItemInsideFoldersShowWhereItIsNow) {
    TempDir dir;
    dir.write("folder/sub/deep.txt");
    dir.write("folder/inner.txt");
    const Path inner = pathOf(dir.file("folder/inner.txt"));
    const Path deep = pathOf(dir.file("folder/sub/deep.txt"));
    Outline outline;
    outline.react(added({pathOf(dir.file("folder"))}));
    const QModelIndex folderRow = outline.rowNamed("folder");
    ASSERT_TRUE(outline.expand(folderRow, 2));
    const QModelIndex sub = outline.rowNamed("sub", folderRow);
    // Both levels must be loaded first: a row two folders deep can only be replaced once it has
    // been built.
    ASSERT_TRUE(outline.expand(sub, 1));
    outline.select(outline.rowNamed("inner.txt", folderRow));

    // Only the case of the name changes, which rowNamed can tell apart because it compares names
    // exactly.
    std::filesystem::rename(dir.file("folder/inner.txt"), dir.file("folder/Inner.txt"));
    std::filesystem::rename(dir.file("folder/sub/deep.txt"), dir.file("folder/sub/renamed.txt"));
    // One event carries both moves, and the rows they replace lie at different depths. Neither is
    // in the state's own list, so the model has to find them inside the open folders.
    outline.react(rebuilt({{inner, pathOf(dir.file("folder/Inner.txt"))}, {deep, pathOf(dir.file("folder/sub/renamed.txt"))}}));

    const QModelIndex renamedInner = outline.rowNamed("Inner.txt", folderRow);
    ASSERT_TRUE(renamedInner.isValid());
    EXPECT_EQ(outline.model.rowAt(renamedInner)->source(), pathOf(dir.file("folder/Inner.txt")));
    EXPECT_FALSE(outline.rowNamed("inner.txt", folderRow).isValid());
    const QModelIndex renamedDeep = outline.rowNamed("renamed.txt", outline.rowNamed("sub", folderRow));
    ASSERT_TRUE(renamedDeep.isValid());
    EXPECT_EQ(outline.model.rowAt(renamedDeep)->source(), pathOf(dir.file("folder/sub/renamed.txt")));
    // Replacing a row inside sub must not close sub, whose own row stays.
    EXPECT_TRUE(outline.view.isExpanded(outline.rowNamed("sub", folderRow)));
    // The selected row was replaced, and its selection passes to the new path.
    EXPECT_EQ(outline.selectedItems(), std::vector<Path>{pathOf(dir.file("folder/Inner.txt"))});

    // The second rename finds the row where the first put it.
    std::filesystem::rename(dir.file("folder/Inner.txt"), dir.file("folder/INNER.txt"));
    // The move starts from "Inner.txt", the path given by the first rename. If the model still
    // knew the row under "inner.txt", it would find nothing to replace.
    outline.react(rebuilt({{pathOf(dir.file("folder/Inner.txt")), pathOf(dir.file("folder/INNER.txt"))}}));
    EXPECT_TRUE(outline.rowNamed("INNER.txt", folderRow).isValid());
}
