#pragma once

#include <QAction>
#include <QPointer>
#include <QTreeView>

#include "list_window/ListWindowState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::list {

// Enables what acts on the selection: the Actions menu while rows are selected (never in an empty
// list), and the move and copy toolbar items, which an empty list leaves as they were.
class ListActionsUpdater : public StoreSubscriber<ListWindowState> {
public:
    struct Items {
        QAction* actionsMenu;
        QAction* moveItems;
        QAction* copyItems;
    };

    ListActionsUpdater(QTreeView* outline, Items items);

    void update(const ListWindowState& state) override;

private:
    QPointer<QTreeView> outline_;
    QPointer<QAction> actionsMenu_;
    QPointer<QAction> moveItems_;
    QPointer<QAction> copyItems_;
};

}  // namespace tavrin::list
