#include "list_window/ui/OutlineExpansion.h"

#include <QKeyEvent>

#include "list_window/ui/ListWindowDataSource.h"

namespace tavrin::list {

OutlineExpansion::OutlineExpansion(QTreeView* outline, ListWindowDataSource* rows)
    : QObject(outline), outline_(outline), rows_(rows) {
    outline->installEventFilter(this);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &OutlineExpansion::rowsArrived);
    connect(outline, &QTreeView::collapsed, this, [this](const QModelIndex& folder) { rows_->setExpandingAll(folder, false); });
}

bool OutlineExpansion::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the outline is being destroyed it is no tree view any more, and its
    // guard may not be read for the events its destruction sends.
    if (event->type() != QEvent::KeyPress || watched != outline_) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Asterisk) return false;
    expandAll(outline_->currentIndex());
    return true;
}

bool OutlineExpansion::opensWithItsFolder(const QModelIndex& row) const {
    const PathListItem::Row item = rows_->rowAt(row);
    return item && !item->isLink() && rows_->hasChildren(row);
}

void OutlineExpansion::expandAll(const QModelIndex& folder) {
    const QModelIndex row = folder.siblingAtColumn(0);
    if (!outline_ || !row.isValid() || !rows_->hasChildren(row)) return;
    rows_->setExpandingAll(row, true);
    outline_->expand(row);
    // Rows that arrived before (the folder was open already) open now; the others as they come.
    for (int i = 0; i < rows_->rowCount(row); ++i) {
        const QModelIndex child = rows_->index(i, 0, row);
        if (opensWithItsFolder(child)) expandAll(child);
    }
}

void OutlineExpansion::rowsArrived(const QModelIndex& parent, int first, int last) {
    if (!outline_ || !parent.isValid() || !rows_->isExpandingAll(parent)) return;
    for (int i = first; i <= last; ++i) {
        const QModelIndex child = rows_->index(i, 0, parent);
        if (opensWithItsFolder(child)) expandAll(child);
    }
}

}  // namespace tavrin::list
