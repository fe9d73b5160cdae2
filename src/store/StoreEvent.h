#pragma once

#include <memory>

namespace tavrin {

// Events are small value records. A state tests an event's concrete type in `react` with `as<T>()`.
struct StoreEvent {
    virtual ~StoreEvent() = default;

    template <typename T>
    const T* as() const { return dynamic_cast<const T*>(this); }

    template <typename T>
    bool is() const { return as<T>() != nullptr; }
};

using StoreEventPtr = std::shared_ptr<const StoreEvent>;

}  // namespace tavrin
