#pragma once

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace tavrin {

// The elements in order, each kept at its first occurrence only (equality, not hashing).
template <typename Container>
Container distinct(const Container& elements) {
    Container kept;
    for (const auto& element : elements)
        if (std::find(std::begin(kept), std::end(kept), element) == std::end(kept)) kept.push_back(element);
    return kept;
}

// The same as `distinct`, finding earlier occurrences by hashing: for long lists.
template <typename Container>
Container distinctHashed(const Container& elements) {
    Container kept;
    std::unordered_set<typename Container::value_type> seen;
    for (const auto& element : elements)
        if (seen.insert(element).second) kept.push_back(element);
    return kept;
}

// True as soon as one element satisfies the predicate; false for an empty sequence.
template <typename Sequence, typename Predicate>
bool anySatisfy(const Sequence& elements, Predicate predicate) {
    return std::any_of(std::begin(elements), std::end(elements), predicate);
}

// Calls `action` on each element in order and hands the elements back unchanged.
template <typename Collection, typename Action>
const Collection& peek(const Collection& elements, Action action) {
    for (const auto& element : elements) action(element);
    return elements;
}

}  // namespace tavrin
