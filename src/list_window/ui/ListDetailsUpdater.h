#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTreeView>

#include <cstdint>
#include <memory>

#include "list_window/ListWindowState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::list {

class ListWindowDataSource;

// The details pane: page 0 for an empty list, 1 for one selected row, 2 for any other selection.
// For one row it shows what the row holds at once and reads the kind, the dates and, for a
// folder, its size and contents on the background queue. A result is written only while its row
// is still the one shown; the pane reads again only for another row (a renamed item's row is a
// new one) or once the state's `loadedDataVersion` rose.
class ListDetailsUpdater : public StoreSubscriber<ListWindowState> {
public:
    struct Controls {
        QStackedWidget* pages;
        QLabel* icon;
        QLabel* name;
        QLabel* kind;
        QLabel* created;
        QLabel* modified;
        QLabel* size;
        QLabel* contents;
        QLabel* selectedCount;
        QAbstractButton* info;
    };

    ListDetailsUpdater(QTreeView* outline, ListWindowDataSource* dataSource, Controls controls);
    ~ListDetailsUpdater() override;

    void update(const ListWindowState& state) override;

private:
    struct Shown;

    void showSingleSelection(const QModelIndex& index, const PathListItem::Row& row, int64_t loadedDataVersion);
    void startReads(const PathListItem::Row& row);

    QPointer<QTreeView> outline_;
    QPointer<ListWindowDataSource> dataSource_;
    Controls controls_;
    // The row the pane shows and the state of the data it was read from; shared with the reads,
    // so a read that finishes for another row (or after the pane has gone) is not shown.
    std::shared_ptr<Shown> shown_;
};

}  // namespace tavrin::list
