#pragma once

#include "store/StoreEvent.h"

namespace tavrin {

// Where a store's effects live, since a reducer only changes its state. A middleware overrides
// either or both: `process` sees each event with the state as it was before the event is reduced;
// `reduced` runs once the state has reduced it, with the state before and after, which is where
// an effect that follows from the reduction (cancelling the search an event ended, handing its
// hits on) belongs.
template <typename State>
struct StoreMiddleware {
    virtual ~StoreMiddleware() = default;
    virtual void process(const StoreEvent& /*event*/, const State& /*state*/) {}
    virtual void reduced(const StoreEvent& /*event*/, const State& /*before*/, const State& /*after*/) {}
};

}  // namespace tavrin
