#pragma once

#include "store/StoreEvent.h"

namespace tavrin {

// Sees each event with the state as it was before the event is reduced.
template <typename State>
struct StoreMiddleware {
    virtual ~StoreMiddleware() = default;
    virtual void process(const StoreEvent& event, const State& state) = 0;
};

}  // namespace tavrin
