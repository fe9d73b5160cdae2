#include "list_window/AddItems.h"

#include <algorithm>

#include "list_window/ListWindowEvents.h"
#include "list_window/RowBuilds.h"

namespace tavrin::list {

void AddItems::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    enqueue(state.rowBuilds, store.weak(), items);
}

void AddItems::enqueue(const std::shared_ptr<RowBuildQueue>& builds, WeakStore<ListWindowState> store,
                       std::vector<Path> items) {
    enqueue(builds, std::move(store), std::make_shared<const std::vector<Path>>(std::move(items)));
}

void AddItems::enqueue(const std::shared_ptr<RowBuildQueue>& builds, WeakStore<ListWindowState> store, Items items) {
    builds->enqueue([items = std::move(items), store = std::move(store)] {
        RowBuilds::inBatches(*items, [&store](std::vector<Path> batch, std::vector<PathListItem::Row> rows) {
            // The items go with the event only to name those that got no row: letting go of a
            // batch of paths is work the main thread, where the event ends, is spared.
            if (std::find(rows.begin(), rows.end(), nullptr) == rows.end()) batch.clear();
            store.dispatch(ItemsAddedEvent(std::move(batch), std::move(rows)));
            return !store.expired();
        });
    });
}

}  // namespace tavrin::list
