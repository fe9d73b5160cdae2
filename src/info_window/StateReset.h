#pragma once

#include "store/StoreEvent.h"

// Drops every pending edit (the revert button).
struct StateReset : StoreEvent {};
