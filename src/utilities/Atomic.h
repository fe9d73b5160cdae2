#pragma once

#include <limits>
#include <mutex>
#include <optional>
#include <type_traits>

namespace tavrin {

// A value guarded by a lock. Each read and each write holds the lock for its own step only, so a
// change made through value() followed by setValue() is two steps; compare() and the counters
// change the value in one step.
template <typename T>
class Atomic {
public:
    explicit Atomic(std::optional<T> value = std::nullopt) : value_(std::move(value)) {}
    Atomic(const Atomic&) = delete;
    Atomic& operator=(const Atomic&) = delete;

    std::optional<T> value() const {
        std::lock_guard guard(lock_);
        return value_;
    }

    void setValue(std::optional<T> value) {
        std::lock_guard guard(lock_);
        value_ = std::move(value);
    }

    // Stores `newValue` and answers true when the value equals `expected` (two absent values are
    // equal); otherwise changes nothing and answers false.
    bool compare(const std::optional<T>& expected, std::optional<T> newValue) {
        std::lock_guard guard(lock_);
        if (value_ != expected) return false;
        value_ = std::move(newValue);
        return true;
    }

    // Add or subtract one and answer the new value. An absent value stays absent, and a value at
    // the limit of T stays as it is; both answer none rather than inventing or wrapping a count.
    std::optional<T> incrementAndGet() requires std::is_integral_v<T> {
        return step(+1);
    }

    std::optional<T> decrementAndGet() requires std::is_integral_v<T> {
        return step(-1);
    }

private:
    std::optional<T> step(int direction) {
        std::lock_guard guard(lock_);
        if (!value_) return std::nullopt;
        if (direction > 0 && *value_ == std::numeric_limits<T>::max()) return std::nullopt;
        if (direction < 0 && *value_ == std::numeric_limits<T>::min()) return std::nullopt;
        value_ = direction > 0 ? T(*value_ + 1) : T(*value_ - 1);
        return value_;
    }

    mutable std::mutex lock_;
    std::optional<T> value_;
};

}  // namespace tavrin
