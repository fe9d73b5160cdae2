#pragma once

#include <QPointer>
#include <QWidget>

#include "app/GlobalState.h"
#include "info_window/InfoWindowState.h"
#include "store/Store.h"
#include "store/StoreCommand.h"

namespace tavrin::info {

// The toolbar's rename action (the info window's own `RenameItems`; the list window has one of
// its own): opens the rename dialog as a sheet on the info window for the shown item, and, when
// the user executes a rule, renames that item by it on the background queue and dispatches
// `ItemsMoved` with what moved (nothing, when it failed; the failure is logged). When the sheet
// ends, `windowClosed` with it goes to the global store.
struct RenameItems : StoreCommand<InfoWindowState> {
    // The info window the sheet hangs on.
    QPointer<QWidget> window;
    // The store the sheet announces itself on; null is the application's.
    Store<GlobalState>* globalStore = nullptr;

    explicit RenameItems(QWidget* window, Store<GlobalState>* globalStore = nullptr)
        : window(window), globalStore(globalStore) {}

    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

}  // namespace tavrin::info
