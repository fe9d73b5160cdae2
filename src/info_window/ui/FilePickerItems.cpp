/*
 * Serves a flat list straight from the stored paths; setPaths swaps them inside a model reset,
 * which makes attached views drop every index from the old list.
 */
#include "info_window/ui/FilePickerItems.h"

namespace tavrin::info {

void FilePickerItems::setPaths(InfoWindowPaths paths) {
    beginResetModel();
    paths_ = std::move(paths);
    endResetModel();
}

// Entries have no children: a valid parent gets 0.
int FilePickerItems::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(paths_.size()); }

QVariant FilePickerItems::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= paths_.size()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return paths_[size_t(index.row())].name();
    case Qt::UserRole: return index.row();
    default: return {};
    }
}

}  // namespace tavrin::info
