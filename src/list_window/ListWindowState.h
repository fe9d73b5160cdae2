#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/SelectableFileState.h"
#include "files/Path.h"
#include "list_window/ListSortDescriptor.h"
#include "list_window/PathListItem.h"
#include "list_window/RowBuilds.h"
#include "list_window/RowList.h"
#include "store/StoreEvent.h"

namespace tavrin::list {

// The state of one list window, a value: its root rows, their sort order and the selection. The
// rows are one immutable list shared by the copies of a state; a reduction that changes them makes
// a new list (one that appends shares the rows before), so a copy taken earlier keeps the rows it
// had. The outline's item model is told of each new list and works out what changed.
//
// The reducer reads nothing from the disk and touches no window: rows come built in the events
// (AddItems, and the list store's middleware for moves and renames), built in `rowBuilds`, the
// window's queue of builds, the one object the copies share.
struct ListWindowState : SelectableFileState {
    using Rows = std::shared_ptr<const RowList>;

    Rows rows = std::make_shared<const RowList>();
    // The column sorted last comes first; the earlier ones break its ties.
    std::vector<ListSortDescriptor> sortDescriptors;
    // The items of the selected rows, root or child, top to bottom, as the outline told them.
    std::vector<Path> selection;
    // Raised by each removal, which clears the selection: the outline clears its own on seeing it.
    int64_t selectionClears = 0;
    std::shared_ptr<RowBuildQueue> rowBuilds = std::make_shared<RowBuildQueue>();
    // Raised by `LoadedDataInvalidated`: what the window read of its items may be stale, so it
    // reads again what it shows beyond the rows (the details of the selected item).
    int64_t loadedDataVersion = 0;
    // The rows of the items moved or renamed last, keyed by where each item was, and a count
    // raised with each such change: rows inside expanded folders are the outline's, which
    // replaces those of these items at any depth on seeing the count rise.
    std::shared_ptr<const std::unordered_map<Path, PathListItem::Row>> rebuiltRows;
    int64_t rowsRebuilt = 0;

    void react(const StoreEvent& event);

    std::vector<Path> selectedItems() const override { return selection; }

private:
    void addRows(const std::vector<Path>& items, const std::vector<PathListItem::Row>& added);
    void removeItems(const std::vector<Path>& items);
    void replaceRows(const std::unordered_map<Path, PathListItem::Row>& rebuilt);
    void sortBy(PathListItem::Property key, bool ascending);
};

}  // namespace tavrin::list
