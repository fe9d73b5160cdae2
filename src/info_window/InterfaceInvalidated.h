#pragma once

#include "store/StoreEvent.h"

namespace tavrin::info {

// Changes nothing but the time of the last update, so that every subscriber redraws (a date pop-up
// whose sheet was cancelled goes back to the current value).
struct InterfaceInvalidated : StoreEvent {};

}  // namespace tavrin::info
