#include "list_window/ListWindowState.h"

#include <unordered_set>

#include "list_window/ListWindowEvents.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "utilities/Dispatch.h"

namespace tavrin::list {

// `ItemsMoved` and `ItemsRenamed` change no rows here: they name paths only, and the rows of the
// new paths come as `RowsRebuilt` once the list store's middleware has built them.
void ListWindowState::react(const StoreEvent& event) {
    if (auto loaded = event.as<ListWindowLoadedEvent>()) {
        view = loaded->outlineView;
    } else if (auto added = event.as<ItemsAddedEvent>()) {
        addRows(added->items, added->rows);
    } else if (auto removed = event.as<ItemsRemovedEvent>()) {
        removeItems(removed->items);
    } else if (auto rebuilt = event.as<RowsRebuilt>()) {
        replaceRows(rebuilt->rows);
    } else if (event.as<LoadedDataInvalidated>()) {
        ++loadedDataVersion;
    }
    lastUpdated = QDateTime::currentDateTime();
}

std::vector<Path> ListWindowState::selectedItems() const {
    const QPointer<ListOutline> outline = view;
    std::vector<Path> items;
    Dispatch::onMainAndWait([&] {
        if (outline) items = outline->selectedItems();
    });
    return items;
}

void ListWindowState::addRows(const std::vector<Path>& items, const std::vector<PathListItem::Row>& rows) {
    std::vector<PathListItem::Row> kept;
    kept.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            const QString item = i < items.size() ? items[i].description() : QString();
            LOG_ERROR(QStringLiteral("no list row for ") + item);
            Analytics::shared()->trackEvent(QStringLiteral("nil PathListItem"));
            continue;
        }
        kept.push_back(rows[i]);
    }
    dataSource->append(kept);
}

// URLs compare exactly: a row made from a URL written differently (a trailing "/") stays. A set,
// as removing every row of a long list would otherwise compare each row with each item. The store
// reduces on the main thread, so the selection is cleared at once; it is never waited for.
void ListWindowState::removeItems(const std::vector<Path>& items) {
    const std::unordered_set<Path> removed(items.begin(), items.end());
    dataSource->removeWhere([&](const PathListItem& row) { return removed.contains(row.source()); });
    Dispatch::onMain([outline = QPointer<ListOutline>(view)] {
        if (outline) outline->deselectAll();
    });
}

// Only root rows are replaced; an item shown inside an expanded folder keeps its old row. A row
// object is shown once, so a second root row of the same item gets a copy of the rebuilt row.
void ListWindowState::replaceRows(const std::unordered_map<Path, PathListItem::Row>& rebuilt) {
    std::unordered_set<const PathListItem*> placed;
    const auto& rows = dataSource->items();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto found = rebuilt.find(rows[i]->source());
        if (found == rebuilt.end() || !found->second) continue;
        const PathListItem::Row& row = found->second;
        dataSource->replace(int64_t(i), placed.insert(row.get()).second ? row : row->unbuiltCopy());
    }
}

}  // namespace tavrin::list
