/*
 * Builds a two-level tree in a QTreeView, selects rows through its selection model, and checks
 * which items selectedItems returns and in what order, before and after a folder is collapsed.
 */
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTreeView>

#include "utilities/ui/OutlineSelection.h"

using namespace tavrin;

namespace {

// A row without Qt::UserRole data yields nullopt, which is how the selected placeholder stays out
// of the expected lists.
std::optional<QString> itemAt(const QModelIndex& row) {
    const QVariant item = row.data(Qt::UserRole);
    if (!item.isValid()) return std::nullopt;
    return item.toString();
}

// The caller must hand the result to a parent or model through appendRow, which takes ownership.
QStandardItem* item(const QString& name, bool carriesItem = true) {
    auto* standardItem = new QStandardItem(name);
    if (carriesItem) standardItem->setData(name, Qt::UserRole);
    return standardItem;
}

}  // namespace

TEST(OutlineSelection, GivesTheItemsOfTheSelectedRowsInRowOrder) {
    QStandardItemModel model;
    QStandardItem* folder = item("folder");
    folder->appendRow(item("child"));
    folder->appendRow(item("placeholder", false));
    model.appendRow(folder);
    model.appendRow(item("second"));
    QTreeView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::MultiSelection);
    // Rows under a collapsed folder are left out of the result, so the child must be showing for
    // the first full check.
    view.expandAll();

    EXPECT_TRUE(OutlineSelection::selectedItems<QString>(view, itemAt).isEmpty());

    const QModelIndex folderIndex = model.index(0, 0);
    // Selected from bottom to top, so a result in selection order would start with "second" and
    // fail.
    for (const QModelIndex& index : {model.index(1, 0), model.index(1, 0, folderIndex), model.index(0, 0, folderIndex),
                                     folderIndex})
        view.selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(OutlineSelection::selectedItems<QString>(view, itemAt), QList<QString>({"folder", "child", "second"}));

    // The view keeps the child selected when its folder is collapsed, but the row is no longer shown.
    view.collapse(folderIndex);
    EXPECT_EQ(OutlineSelection::selectedItems<QString>(view, itemAt), QList<QString>({"folder", "second"}));
}
