#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QTreeView>

#include <filesystem>

#include "list_window/ListTestSupport.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/ListWindowState.h"
#include "list_window/ListWindowStore.h"
#include "list_window/ui/ListWindow.h"
#include "list_window/ui/OutlineSelectionUpdater.h"
#include "list_window/ui/ListWindowDataSource.h"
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
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QTreeView view;
    OutlineSelectionUpdater selection{&view};

    Outline() {
        ListWindow::setInitialLoad(false);
        view.setModel(&model);
    }

    void react(const StoreEvent& event) {
        state.react(event);
        model.update(state);
        selection.update(state);
    }
    std::vector<Path> selectedItems() const { return model.selectedItems(view); }
    void sort(int column, Qt::SortOrder order) {
        react(ListSortChanged(*Model::sortKeyOf(column), order == Qt::AscendingOrder));
    }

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
    EXPECT_EQ(cell(0, Model::sizeColumn).toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(cell(1, Model::sizeColumn), QVariant(qint64(0)));
    EXPECT_EQ(cell(1, Model::locationColumn).toString(), empty.volume() + QString::fromStdString(dir.path()));
    EXPECT_TRUE(cell(1, Model::modifiedColumn).canConvert<QDateTime>());
    EXPECT_FALSE(outline.model.index(0, Model::iconColumn).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(outline.model.flags(outline.model.index(0, Model::nameColumn)) & Qt::ItemIsEditable);
    EXPECT_TRUE(outline.model.hasChildren(outline.model.index(0, 0)));
    EXPECT_FALSE(outline.model.hasChildren(outline.model.index(1, 0)));
}

TEST(ListWindowDataSource, ItemsAddedBeforeTheOutlineExistsAreShownWhenItDoes) {
    TempDir dir;
    ListWindowState state;
    state.react(added({pathOf(dir.write("b")), pathOf(dir.write("a"))}));
    Model model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.update(state);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, Model::nameColumn).data().toString(), QStringLiteral("b"));
    EXPECT_EQ(model.index(1, Model::nameColumn).data().toString(), QStringLiteral("a"));

    // A second model over the same rows shows them too, and leaving changes nothing for the first.
    {
        Model second;
        QAbstractItemModelTester secondTester(&second, QAbstractItemModelTester::FailureReportingMode::Fatal);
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

    outline.react(added({a, b, c, d, e}));
    outline.react(added({}));
    outline.react(ItemsRemovedEvent({c, d}, false));
    outline.react(ItemsRemovedEvent({a}, false));
    std::filesystem::rename(dir.file("e"), dir.file("f"));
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
    outline.view.expand(folderRow);
    const QModelIndex inner = outline.rowNamed("inner.txt", folderRow);
    ASSERT_TRUE(inner.isValid());
    outline.select(inner);
    outline.select(outline.rowNamed("b.txt"));

    outline.react(added({c}));
    outline.sort(Model::sizeColumn, Qt::DescendingOrder);
    outline.sort(Model::nameColumn, Qt::AscendingOrder);
    EXPECT_EQ(outline.model.index(0, Model::nameColumn).data().toString(), QStringLiteral("b.txt"));

    std::filesystem::rename(dir.file("b.txt"), dir.file("moved.txt"));
    outline.react(rebuilt({{b, pathOf(dir.file("moved.txt"))}}));

    EXPECT_TRUE(outline.view.isExpanded(outline.rowNamed("folder")));
    EXPECT_EQ(outline.selectedItems(),
              (std::vector<Path>{pathOf(dir.file("moved.txt")), pathOf(dir.file("folder/inner.txt"))}));

    // A moved folder keeps its place and selection; its old children go with the old row.
    outline.select(outline.rowNamed("folder"));
    std::filesystem::rename(dir.file("folder"), dir.file("renamed"));
    outline.react(rebuilt({{folder, pathOf(dir.file("renamed"))}}));
    const QModelIndex renamed = outline.rowNamed("renamed");
    EXPECT_EQ(renamed.row(), 2);
    EXPECT_EQ(outline.model.rowCount(renamed), 2);
    EXPECT_EQ(outline.selectedItems(),
              (std::vector<Path>{pathOf(dir.file("moved.txt")), pathOf(dir.file("renamed"))}));
}

TEST(ListWindowDataSource, RemovingRowsDropsTheirSubtreesAndClearsTheSelection) {
    TempDir dir;
    dir.write("folder/inner.txt");
    const Path folder = pathOf(dir.file("folder"));
    const Path a = pathOf(dir.write("a.txt"));
    Outline outline;
    outline.react(added({a, folder, a}));
    const QModelIndex folderRow = outline.rowNamed("folder");
    outline.view.expand(folderRow);
    outline.select(outline.model.index(0, 0, folderRow));
    outline.select(outline.model.index(2, 0));

    outline.react(ItemsRemovedEvent({a}, false));
    ASSERT_EQ(outline.model.rowCount(), 1);
    EXPECT_TRUE(outline.view.isExpanded(outline.rowNamed("folder")));
    EXPECT_FALSE(outline.view.selectionModel()->hasSelection());
    EXPECT_TRUE(outline.selectedItems().empty());

    outline.react(ItemsRemovedEvent({folder}, false));
    EXPECT_EQ(outline.model.rowCount(), 0);
}

TEST(ListWindowDataSource, AFolderThatShrankShowsEmptyRowsForWhatIsGone) {
    TempDir dir;
    dir.write("folder/a");
    dir.write("folder/b");
    ListWindowState state;
    state.react(added({pathOf(dir.file("folder"))}));
    std::filesystem::remove(dir.file("folder/a"));
    std::filesystem::remove(dir.file("folder/b"));

    Model model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.update(state);
    QTreeView view;
    view.setModel(&model);
    const QModelIndex folderRow = model.index(0, 0);
    view.expand(folderRow);
    ASSERT_EQ(model.rowCount(folderRow), 2);
    const QModelIndex gone = model.index(1, Model::nameColumn, folderRow);
    EXPECT_FALSE(gone.data().isValid());
    EXPECT_FALSE(model.hasChildren(gone.siblingAtColumn(0)));
    EXPECT_EQ(model.rowAt(gone), nullptr);
    view.selectionModel()->select(gone, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(model.selectedItems(view).empty());
}
