#pragma once

#include <memory>

#include "list_window/ListWindowState.h"
#include "store/Store.h"

namespace tavrin::list {

// A list window's store over a new state. Its one middleware rebuilds the rows of moved and
// renamed items: `ItemsMoved` (dispatched by application-wide commands, which know nothing of
// rows) and `ItemsRenamed` name paths only, so the middleware builds the rows of the new paths on
// the background queue, in the window's queue of row builds, and dispatches them as `RowsRebuilt`.
// `others` run after it (tests watch events with them).
std::unique_ptr<Store<ListWindowState>> makeListWindowStore(Store<ListWindowState>::Middlewares others = {});

}  // namespace tavrin::list
