#pragma once

#include "app/GlobalState.h"
#include <QPointer>
#include <QWidget>

#include "info_window/EditableField.h"
#include "info_window/InfoWindowState.h"
#include "store/Store.h"
#include "store/StoreCommand.h"

namespace tavrin::info {

// The date pop-ups' "set" and "adjust" items: opens the date-picker sheet (`adjust` false) or the
// date-adjuster sheet (`adjust` true) on the info window, starting at the shown item's date for
// `field`. A date chosen becomes a pending edit (`UpdateField`); a cancelled sheet dispatches
// `InterfaceInvalidated`, so the pop-up shows the current value again. When the sheet has ended,
// `windowClosed` with it goes to the global store. A field that is not a date, no shown item, no
// window (or one gone), or (for the adjuster) no date to start from, opens nothing.
struct UpdateDate : StoreCommand<InfoWindowState> {
    EditableField field;
    bool adjust;
    // The info window the sheet hangs on.
    QPointer<QWidget> window;
    // The store the sheets announce themselves on; null is the application's.
    Store<GlobalState>* globalStore = nullptr;

    UpdateDate(EditableField field, bool adjust, QWidget* window, Store<GlobalState>* globalStore = nullptr)
        : field(field), adjust(adjust), window(window), globalStore(globalStore) {}

    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

}  // namespace tavrin::info
