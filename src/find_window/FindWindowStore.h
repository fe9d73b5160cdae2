#pragma once

#include <memory>

#include "find_window/FindWindowState.h"
#include "store/Store.h"

namespace tavrin::find {

// A find window's store over a new state. Its first middleware holds the effects of the search's
// events, run after each reduction: it keeps the operation `SearchStarted` brings and cancels it
// when a new search replaces it, when `SearchTerminated` ends it, or when the store goes (the
// window closed); it hands the hits on through the application's commands on the global store,
// on the background queue: those of a search ended with Show Results where `resultAction` says,
// up to `resultLimit()`, and all those of a search that ended by itself to a new list (none when
// it found nothing). A search whose hits reach `maxResults` is ended as Show Results ends one
// (`SearchTerminated(true)`, dispatched behind the batch that reached it). `others` run after it.
std::unique_ptr<Store<FindWindowState>> makeFindWindowStore(Store<FindWindowState>::Middlewares others = {});

}  // namespace tavrin::find
