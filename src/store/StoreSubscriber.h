#pragma once

namespace tavrin {

// Told of every new state of the store it subscribed to, on the thread of the context it gave.
template <typename State>
struct StoreSubscriber {
    virtual ~StoreSubscriber() = default;
    virtual void update(const State& state) = 0;
};

}  // namespace tavrin
