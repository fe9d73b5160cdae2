#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTreeView>

#include <cstdint>

#include "list_window/ListWindowState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::list {

// Repaints the outline (never a reset) and titles the window with the count of the rows it shows:
// the root rows and those of expanded folders. It keeps the outline's expanded folders itself, so
// a long list costs only the time of its expanded folders.
class ListTitleUpdater : public StoreSubscriber<ListWindowState> {
public:
    ListTitleUpdater(QWidget* window, QTreeView* outline);

    void update(const ListWindowState& state) override;

private:
    void redraw();
    int64_t visibleRowCount(const QModelIndex& parent) const;

    QPointer<QWidget> window_;
    QPointer<QTreeView> outline_;
    QSet<QPersistentModelIndex> expanded_;
};

}  // namespace tavrin::list
