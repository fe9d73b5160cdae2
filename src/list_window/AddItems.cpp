#include "list_window/AddItems.h"

#include "list_window/ListWindowEvents.h"
#include "list_window/RowBuilds.h"
#include "store/Store.h"

namespace tavrin::list {

void AddItems::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    state.rowBuilds->enqueue([items = items, store = store.weak()] {
        auto rows = RowBuilds::rowsFor(items);
        store.dispatch(ItemsAddedEvent(items, std::move(rows)));
    });
}

}  // namespace tavrin::list
