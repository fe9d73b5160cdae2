#pragma once

#include "store/StoreEvent.h"

namespace tavrin::info {

// Drops every pending edit (the revert button).
struct StateReset : StoreEvent {};

}  // namespace tavrin::info
