#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "files/Path.h"

namespace tavrin::find {

// The hits of one search so far, in arrival order: a value that is cheap to copy however many
// hits it holds. It is a chain of immutable batches, the newest first, each holding the one before
// it: appending makes a new batch in front and changes nothing that a copy can see, so a store
// that copies its state on every batch never copies the hits, and a copy taken earlier keeps the
// hits it had. The batches are let go on the background queue, one after another, never in the
// window's reduction and never by recursion down the chain.
class SearchResults {
public:
    SearchResults() = default;

    size_t size() const;
    bool empty() const { return size() == 0; }

    // The first `limit` hits (all of them when there are fewer).
    std::vector<Path> first(size_t limit) const;
    std::vector<Path> all() const { return first(size()); }

    SearchResults appending(std::vector<Path> batch) const;

private:
    struct Batch;
    explicit SearchResults(std::shared_ptr<const Batch> newest) : newest_(std::move(newest)) {}

    std::shared_ptr<const Batch> newest_;
};

}  // namespace tavrin::find
