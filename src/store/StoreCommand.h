#pragma once

namespace tavrin {

template <typename State>
class Store;

// A command is an order with effects, run at once on the calling thread against a store.
template <typename State>
struct StoreCommand {
    virtual ~StoreCommand() = default;
    virtual void execute(const State& state, Store<State>& store) const = 0;
};

}  // namespace tavrin
