#include "list_window/ListWindowStore.h"

#include <optional>

#include "app/ItemsMoved.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/RowBuilds.h"

namespace tavrin::list {

namespace {

// Every key is built, not only those shown as root rows now: a build of rows added just before
// may still be waiting in the queue ahead of this one, and its rows must be replaced too.
class MovedRowsRebuilder : public StoreMiddleware<ListWindowState> {
public:
    void attach(WeakStore<ListWindowState> store) { store_ = std::move(store); }

    void process(const StoreEvent& event, const ListWindowState& state) override {
        const std::unordered_map<Path, Path>* moves = nullptr;
        if (auto moved = event.as<ItemsMoved>()) moves = &moved->items;
        else if (auto renamed = event.as<ItemsRenamed>()) moves = &renamed->changes;
        if (!moves || moves->empty() || !store_) return;
        state.rowBuilds->enqueue([moves = *moves, store = *store_] {
            store.dispatch(RowsRebuilt(RowBuilds::rowsAfterMoves(moves)));
        });
    }

private:
    std::optional<WeakStore<ListWindowState>> store_;
};

}  // namespace

std::unique_ptr<Store<ListWindowState>> makeListWindowStore(Store<ListWindowState>::Middlewares others) {
    auto rebuilder = std::make_shared<MovedRowsRebuilder>();
    others.insert(others.begin(), rebuilder);
    auto store = std::make_unique<Store<ListWindowState>>(ListWindowState(), std::move(others));
    rebuilder->attach(store->weak());
    return store;
}

}  // namespace tavrin::list
