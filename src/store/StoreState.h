#pragma once

#include <concepts>

#include "store/StoreEvent.h"

namespace tavrin {

// A store state is a copyable value that reduces events onto itself.
template <typename S>
concept StoreState = std::copyable<S> && requires(S state, const StoreEvent& event) {
    {state.react(event)};
};

}  // namespace tavrin
