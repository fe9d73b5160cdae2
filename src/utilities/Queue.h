#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tavrin {

// First in, first out, over a list of slots and a head index. Taken slots are emptied at once and
// dropped in one go once they make up more than a quarter of a list of over 50 slots.
template <typename T>
class Queue {
public:
    void enqueue(T element) { slots_.push_back(std::move(element)); }

    std::optional<T> dequeue() {
        if (isEmpty()) return std::nullopt;
        std::optional<T> element = std::move(slots_[head_]);
        slots_[head_].reset();
        ++head_;
        if (slots_.size() > 50 && head_ * 4 > slots_.size()) {
            slots_.erase(slots_.begin(), slots_.begin() + std::ptrdiff_t(head_));
            head_ = 0;
        }
        return element;
    }

    std::size_t count() const { return slots_.size() - head_; }
    bool isEmpty() const { return count() == 0; }
    std::optional<T> front() const { return isEmpty() ? std::nullopt : slots_[head_]; }

private:
    std::vector<std::optional<T>> slots_;
    std::size_t head_ = 0;
};

}  // namespace tavrin
