#pragma once

#include "app/GlobalState.h"
#include "store/Store.h"

namespace tavrin {

namespace GlobalStore {

// The application's one global store (the application delegate's `store`), made on first use with
// no window open and no middleware, and kept until the process ends.
Store<GlobalState>& shared();

}  // namespace GlobalStore

}  // namespace tavrin
