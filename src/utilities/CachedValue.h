#pragma once

#include <chrono>

namespace tavrin {

// One entry of AutoExpiringCache: the value and the moment after which it no longer serves.
template <typename Value>
struct CachedValue {
    using Clock = std::chrono::steady_clock;

    const Value value;
    const Clock::time_point expiration;
};

}  // namespace tavrin
