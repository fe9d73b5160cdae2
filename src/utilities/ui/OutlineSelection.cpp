#include "utilities/ui/OutlineSelection.h"

#include <QItemSelectionModel>
#include <QSet>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace tavrin {

namespace OutlineSelection {
namespace {

// The row numbers from the top level down to `index`: comparing them orders rows as shown.
std::vector<int> rowPath(QModelIndex index) {
    std::vector<int> path;
    for (; index.isValid(); index = index.parent()) path.push_back(index.row());
    std::reverse(path.begin(), path.end());
    return path;
}

// Whether the row is one of the rows the view shows: an outline keeps the selection of rows inside a
// collapsed folder, but those rows are not on screen and must not be acted on.
bool isShown(const QAbstractItemView& view, const QModelIndex& row) {
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    if (!tree) return true;
    for (QModelIndex index = row; index.isValid() && index != tree->rootIndex(); index = index.parent()) {
        if (tree->isRowHidden(index.row(), index.parent())) return false;
        if (index != row && !tree->isExpanded(index)) return false;
    }
    return true;
}

}  // namespace

QModelIndexList selectedRows(const QAbstractItemView& view) {
    const QItemSelectionModel* selection = view.selectionModel();
    if (!selection) return {};
    QSet<QModelIndex> seen;
    std::vector<std::pair<std::vector<int>, QModelIndex>> rows;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        const QModelIndex row = index.siblingAtColumn(0);
        if (seen.contains(row) || !isShown(view, row)) continue;
        seen.insert(row);
        rows.emplace_back(rowPath(row), row);
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QModelIndexList ordered;
    ordered.reserve(qsizetype(rows.size()));
    for (const auto& row : rows) ordered.append(row.second);
    return ordered;
}

}  // namespace OutlineSelection

}  // namespace tavrin
