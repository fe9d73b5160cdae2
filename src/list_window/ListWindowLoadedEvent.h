#pragma once

#include "list_window/ListOutline.h"
#include "store/StoreEvent.h"

// The list window has loaded; `outlineView` is its outline.
struct ListWindowLoadedEvent : StoreEvent {
    ListOutline* outlineView;
    explicit ListWindowLoadedEvent(ListOutline* outlineView) : outlineView(outlineView) {}
};
