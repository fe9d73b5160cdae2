#pragma once

#include <QPointer>
#include <QWidget>

#include "app/GlobalState.h"
#include "list_window/ListWindowState.h"
#include "store/Store.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Renames the selected items by a rule: shows the rename dialog as a sheet on the list window
// with the selection, and when the sheet ends with Execute renames the items the dialog counted
// and previewed, on the background queue (renameByRule), ending in `ItemsMoved`. The sheet's closing is announced on
// the global store however it ends. Nothing happens once the window has gone.
struct RenameItems : StoreCommand<ListWindowState> {
    // Null means the application's global store.
    explicit RenameItems(QWidget* window, Store<GlobalState>* globalStore = nullptr)
        : window(window), globalStore(globalStore) {}

    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;

    QPointer<QWidget> window;
    Store<GlobalState>* globalStore;
};

}  // namespace tavrin::list
