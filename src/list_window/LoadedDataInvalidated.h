#pragma once

#include "store/StoreEvent.h"

// Something the rows show may have changed on disk; changes no rows, the window redraws.
struct LoadedDataInvalidated : StoreEvent {};
