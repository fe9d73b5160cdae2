#pragma once

#include "store/StoreEvent.h"

namespace tavrin::list {

// Something the rows show may have changed on disk; changes no rows, the window redraws.
struct LoadedDataInvalidated : StoreEvent {};

}  // namespace tavrin::list
