#pragma once

#include <memory>
#include <vector>

#include "files/Path.h"
#include "list_window/ListWindowState.h"
#include "store/Store.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Adds items to a list window: their rows are built on the background queue, after the builds
// asked for before, and come to the store in `ItemsAddedEvent`s, one per batch of rows built
// (RowBuilds::inBatches), so a long list fills while the window stays responsive. Performed from
// any thread; returns at once.
// The items are shared with the build, never copied: a search hands on 100,000 hits, and copying
// or letting go of them would hold up the main thread; the build lets go of them when it is done.
struct AddItems : StoreCommand<ListWindowState> {
    using Items = std::shared_ptr<const std::vector<Path>>;
    Items items;
    explicit AddItems(std::vector<Path> items) : items(std::make_shared<const std::vector<Path>>(std::move(items))) {}

    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;

    // The same for work that ends later than the command that started it (an open panel's choice, a
    // drop): the rows reach the store only while it exists.
    static void enqueue(const std::shared_ptr<RowBuildQueue>& builds, WeakStore<ListWindowState> store,
                        std::vector<Path> items);
    static void enqueue(const std::shared_ptr<RowBuildQueue>& builds, WeakStore<ListWindowState> store, Items items);
};

}  // namespace tavrin::list
