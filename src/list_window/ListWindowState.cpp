#include "list_window/ListWindowState.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_set>

#include "list_window/ListWindowEvents.h"
#include "platform/Analytics.h"
#include "platform/Log.h"

namespace tavrin::list {

namespace {

using RowVector = std::vector<PathListItem::Row>;

}  // namespace

// `ItemsMoved` and `ItemsRenamed` change no rows here: they name paths only, and the rows of the
// new paths come as `RowsRebuilt` once the list store's middleware has built them.
void ListWindowState::react(const StoreEvent& event) {
    if (auto added = event.as<ItemsAddedEvent>()) {
        addRows(added->items, added->rows);
    } else if (auto removed = event.as<ItemsRemovedEvent>()) {
        removeItems(removed->items);
    } else if (auto rebuilt = event.as<RowsRebuilt>()) {
        replaceRows(rebuilt->rows);
    } else if (auto sorted = event.as<ListSortChanged>()) {
        sortBy(sorted->key, sorted->ascending);
    } else if (auto selected = event.as<ListWindowSelectionChangedEvent>()) {
        selection = selected->items;
    } else if (event.as<LoadedDataInvalidated>()) {
        ++loadedDataVersion;
    }
}

void ListWindowState::addRows(const std::vector<Path>& items, const std::vector<PathListItem::Row>& added) {
    // Most batches are built whole and go in as they came.
    const bool allBuilt = std::find(added.begin(), added.end(), nullptr) == added.end();
    RowVector built;
    for (size_t i = 0; !allBuilt && i < added.size(); ++i) {
        if (!added[i]) {
            const QString item = i < items.size() ? items[i].description() : QString();
            LOG_ERROR(QStringLiteral("no list row for ") + item);
            Analytics::shared()->trackEvent(QStringLiteral("nil PathListItem"));
            continue;
        }
        built.push_back(added[i]);
    }
    const std::span<const PathListItem::Row> rowsAdded = allBuilt ? std::span(added) : std::span(built);
    if (!rowsAdded.empty()) rows = std::make_shared<const RowList>(rows->followedBy(rowsAdded));
}

// URLs compare exactly: a row made from a URL written differently (a trailing "/") stays. A set,
// as removing every row of a long list would otherwise compare each row with each item.
void ListWindowState::removeItems(const std::vector<Path>& items) {
    const std::unordered_set<Path> removed(items.begin(), items.end());
    RowVector kept;
    kept.reserve(rows->size());
    std::copy_if(rows->begin(), rows->end(), std::back_inserter(kept),
                 [&](const PathListItem::Row& row) { return !removed.contains(row->source()); });
    if (kept.size() != rows->size()) rows = std::make_shared<const RowList>(kept);
    selection.clear();
    ++selectionClears;
}

// Root rows are replaced here; the rows inside expanded folders are replaced by the outline, told
// of the new rows by `rebuiltRows` and the rise of `rowsRebuilt`. A row
// object is shown once, so a second root row of the same item gets a copy of the rebuilt row. A
// selected item that moved is selected where it is now, as its row keeps its place.
void ListWindowState::replaceRows(const std::unordered_map<Path, PathListItem::Row>& rebuilt) {
    std::unordered_set<const PathListItem*> placed;
    std::optional<RowVector> next;
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto found = rebuilt.find((*rows)[i]->source());
        if (found == rebuilt.end() || !found->second) continue;
        if (!next) next = rows->toVector();
        const PathListItem::Row& row = found->second;
        (*next)[i] = placed.insert(row.get()).second ? row : row->unbuiltCopy();
    }
    if (next) rows = std::make_shared<const RowList>(*next);
    rebuiltRows = std::make_shared<const std::unordered_map<Path, PathListItem::Row>>(rebuilt);
    ++rowsRebuilt;
    for (Path& item : selection) {
        const auto found = rebuilt.find(item);
        if (found != rebuilt.end() && found->second) item = found->second->source();
    }
}

// The clicked column's key goes first, the earlier keys stay behind it as tie-breakers.
void ListWindowState::sortBy(PathListItem::Property key, bool ascending) {
    std::erase_if(sortDescriptors, [&](const ListSortDescriptor& d) { return d.key == key; });
    sortDescriptors.insert(sortDescriptors.begin(), ListSortDescriptor{key, ascending});
    RowVector sorted = rows->toVector();
    sortRows(sorted, sortDescriptors);
    rows = std::make_shared<const RowList>(sorted);
}

}  // namespace tavrin::list
