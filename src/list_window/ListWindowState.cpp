#include "list_window/ListWindowState.h"

#include <unordered_set>

#include "app/ItemsMoved.h"
#include "list_window/ItemsAddedEvent.h"
#include "list_window/ItemsRemovedEvent.h"
#include "list_window/ItemsRenamed.h"
#include "list_window/ListWindowLoadedEvent.h"
#include "platform/Analytics.h"
#include "utilities/Dispatch.h"
#include "platform/Log.h"

namespace tavrin::list {

void ListWindowState::react(const StoreEvent& event) {
    if (auto loaded = event.as<ListWindowLoadedEvent>()) {
        view = loaded->outlineView;
    } else if (auto added = event.as<ItemsAddedEvent>()) {
        addItems(added->items);
    } else if (auto removed = event.as<ItemsRemovedEvent>()) {
        removeItems(removed->items);
    } else if (auto moved = event.as<ItemsMoved>()) {
        replaceRows(moved->items);
    } else if (auto renamed = event.as<ItemsRenamed>()) {
        replaceRows(renamed->changes);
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

void ListWindowState::addItems(const std::vector<Path>& items) {
    std::vector<PathListItem::Row> rows;
    rows.reserve(items.size());
    VolumeNames volumes;
    for (const Path& path : items) {
        PathListItem::Row row = PathListItem::make(path, volumes);
        if (!row) {
            LOG_ERROR(QStringLiteral("no list row for ") + path.description());
            Analytics::shared()->trackEvent(QStringLiteral("nil PathListItem"));
            continue;
        }
        rows.push_back(std::move(row));
    }
    dataSource->append(rows);
}

// URLs compare exactly: a row made from a URL written differently (a trailing "/") stays. A set,
// as removing every row of a long list would otherwise compare each row with each item.
void ListWindowState::removeItems(const std::vector<Path>& items) {
    const std::unordered_set<Path> removed(items.begin(), items.end());
    dataSource->removeWhere([&](const PathListItem& row) { return removed.contains(row.source()); });
    const QPointer<ListOutline> outline = view;
    Dispatch::onMainAndWait([&] {
        if (outline) outline->deselectAll();
    });
}

// Only root rows are replaced; an item shown inside an expanded folder keeps its old row.
void ListWindowState::replaceRows(const std::unordered_map<Path, Path>& changes) {
    const auto& rows = dataSource->items();
    VolumeNames volumes;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto change = changes.find(rows[i]->source());
        if (change != changes.end()) dataSource->replace(int64_t(i), PathListItem::make(change->second, volumes));
    }
}

}  // namespace tavrin::list
