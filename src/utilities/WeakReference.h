#pragma once

#include <memory>

namespace tavrin {

// Holds a shared object without keeping it alive.
template <typename T>
struct WeakReference {
    std::weak_ptr<T> value;
};

}  // namespace tavrin
