#pragma once

#include <unordered_map>
#include <vector>

#include "files/Path.h"
#include "list_window/PathListItem.h"
#include "store/StoreEvent.h"

namespace tavrin::list {

// What a list window's store reduces, besides the application's `ItemsMoved`. Events that change
// rows carry them built: the reducer only stores them and never reads the disk (see AddItems and
// the list store's middleware for where rows are built).

// The outline's selection changed; `items` are the selected rows' items, top to bottom. The state
// keeps them as the selection the commands act on.
struct ListWindowSelectionChangedEvent : StoreEvent {
    std::vector<Path> items;
    explicit ListWindowSelectionChangedEvent(std::vector<Path> items) : items(std::move(items)) {}
};

// Items renamed from a list window: each old path mapped to its new one. `wasSuccessful` tells
// whether every item asked for was renamed. Like `ItemsMoved`, it carries paths only: the list
// store's middleware builds the renamed rows and hands them back as `RowsRebuilt`.
struct ItemsRenamed : StoreEvent {
    std::unordered_map<Path, Path> changes;
    bool wasSuccessful = false;
    ItemsRenamed(std::unordered_map<Path, Path> changes, bool wasSuccessful)
        : changes(std::move(changes)), wasSuccessful(wasSuccessful) {}
};

// Items whose rows leave a list window (every row of each); the items stay on disk.
struct ItemsRemovedEvent : StoreEvent {
    std::vector<Path> items;
    bool moveToTrash = false;
    ItemsRemovedEvent(std::vector<Path> items, bool moveToTrash) : items(std::move(items)), moveToTrash(moveToTrash) {}
};

// Items to append to a list window, one row each, in order; a path already listed gets another
// row. `rows[i]` is the row built for `items[i]` (RowBuilds::rowsFor), off the main thread.
struct ItemsAddedEvent : StoreEvent {
    std::vector<Path> items;
    std::vector<PathListItem::Row> rows;
    ItemsAddedEvent(std::vector<Path> items, std::vector<PathListItem::Row> rows)
        : items(std::move(items)), rows(std::move(rows)) {}
};

// A click on a column's header: the rows are sorted by its key first, the keys of earlier clicks
// breaking its ties.
struct ListSortChanged : StoreEvent {
    PathListItem::Property key;
    bool ascending;
    ListSortChanged(PathListItem::Property key, bool ascending) : key(key), ascending(ascending) {}
};

// Something the rows show may have changed on disk; changes no rows, the window redraws.
struct LoadedDataInvalidated : StoreEvent {};

// The rows of moved or renamed items, built from where they are now, keyed by where they were:
// every root row whose item is a key is replaced in place.
struct RowsRebuilt : StoreEvent {
    std::unordered_map<Path, PathListItem::Row> rows;
    explicit RowsRebuilt(std::unordered_map<Path, PathListItem::Row> rows) : rows(std::move(rows)) {}
};

}  // namespace tavrin::list
