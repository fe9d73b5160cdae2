#pragma once

#include <QDateTime>
#include <QPointer>

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/SelectableFileState.h"
#include "list_window/ListOutline.h"
#include "list_window/ListRows.h"
#include "list_window/RowBuilds.h"
#include "store/StoreEvent.h"
#include "files/Path.h"

namespace tavrin::list {

// The state of one list window: its outline and the outline's root rows. The rows are one shared
// object, so every copy of the state sees the same rows.
//
// The reducer reads nothing from the disk: rows come built in the events (AddItems, and the list
// store's middleware for moves and renames), built in `rowBuilds`, the window's queue of builds.
struct ListWindowState : SelectableFileState {
    // Absent until the window has loaded.
    QPointer<ListOutline> view;
    std::shared_ptr<ListRows> dataSource = std::make_shared<ListRows>();
    std::shared_ptr<RowBuildQueue> rowBuilds = std::make_shared<RowBuildQueue>();
    QDateTime lastUpdated = QDateTime::currentDateTime();
    // Raised by `LoadedDataInvalidated`: what the window read of its items may be stale, so it
    // reads again what it shows beyond the rows (the details of the selected item).
    int64_t loadedDataVersion = 0;

    void react(const StoreEvent& event);

    // The items of the selected rows, root or child, top to bottom; read on the main thread
    // (waiting for it when asked from another thread). Empty before the window has loaded.
    std::vector<Path> selectedItems() const override;

private:
    void addRows(const std::vector<Path>& items, const std::vector<PathListItem::Row>& rows);
    void removeItems(const std::vector<Path>& items);
    void replaceRows(const std::unordered_map<Path, PathListItem::Row>& rebuilt);
};

}  // namespace tavrin::list
