#include "utilities/ui/OutlineSelection.h"

#include <QItemSelectionModel>
#include <QSet>

#include <algorithm>
#include <vector>

namespace OutlineSelection {
namespace {

// The row numbers from the top level down to `index`: comparing them orders rows as shown.
std::vector<int> rowPath(QModelIndex index) {
    std::vector<int> path;
    for (; index.isValid(); index = index.parent()) path.push_back(index.row());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

QModelIndexList selectedRows(const QAbstractItemView& view) {
    const QItemSelectionModel* selection = view.selectionModel();
    if (!selection) return {};
    QSet<QModelIndex> seen;
    std::vector<std::pair<std::vector<int>, QModelIndex>> rows;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        const QModelIndex row = index.siblingAtColumn(0);
        if (seen.contains(row)) continue;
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
