/*
 * Counts the rows the outline shows by walking the folders it has seen expand, and redraws the
 * title on state changes and on rows arriving in a folder.
 */
#include "list_window/ui/ListTitleUpdater.h"

#include "formatters/NumberText.h"

namespace tavrin::list {

ListTitleUpdater::ListTitleUpdater(QWidget* window, QTreeView* outline) : window_(window), outline_(outline) {
    QObject::connect(outline, &QTreeView::expanded, outline, [this](const QModelIndex& index) { expanded_.insert(index); });
    QObject::connect(outline, &QTreeView::collapsed, outline, [this](const QModelIndex& index) { expanded_.remove(index); });
    // The rows of an expanded folder arrive after it opens, batch by batch.
    if (QAbstractItemModel* model = outline->model()) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, outline, [this](const QModelIndex& parent) {
            if (parent.isValid()) redraw();
        });
    }
}

// With 10 root rows, an open folder of 3 and in it an open one of 2, the count is 10 + 3 + 2 = 15.
int64_t ListTitleUpdater::visibleRowCount(const QModelIndex& parent) const {
    int64_t count = outline_->model()->rowCount(parent);
    for (const QPersistentModelIndex& folder : expanded_) {
        // An index whose row was removed is invalid and has the root as parent; without the first
        // test the recursion would start over from the root endlessly.
        if (folder.isValid() && folder.parent() == parent) count += visibleRowCount(folder);
    }
    return count;
}

void ListTitleUpdater::update(const ListWindowState&) { redraw(); }

void ListTitleUpdater::redraw() {
    if (!window_ || !outline_ || !outline_->model()) return;
    outline_->viewport()->update();
    window_->setWindowTitle(QStringLiteral("Items: ") + NumberText::decimal(visibleRowCount({})));
}

}  // namespace tavrin::list
