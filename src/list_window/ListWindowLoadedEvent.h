#pragma once

#include <QPointer>

#include "list_window/ListOutline.h"
#include "store/StoreEvent.h"

namespace tavrin::list {

// The list window has loaded; `outlineView` is its outline. Guarded, as the event may wait in a
// queue while the window closes.
struct ListWindowLoadedEvent : StoreEvent {
    QPointer<ListOutline> outlineView;
    explicit ListWindowLoadedEvent(ListOutline* outlineView) : outlineView(outlineView) {}
};

}  // namespace tavrin::list
