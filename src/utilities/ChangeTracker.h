#pragma once

#include <optional>

namespace tavrin {

// A value that can change beside the value it started from.
template <typename T>
struct ChangeTracker {
    explicit ChangeTracker(std::optional<T> original) : originalValue(original), value(std::move(original)) {}

    const std::optional<T> originalValue;
    std::optional<T> value;
};

}  // namespace tavrin
