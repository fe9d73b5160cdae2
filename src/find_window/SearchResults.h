#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "files/Path.h"

namespace tavrin::find {

// The hits of one search so far, in arrival order: a value that is cheap to copy however many
// hits it holds. Every copy of the find window's state shares one list and knows how many of its
// entries it holds; appending to the newest copy adds to the shared list in place, so a store
// that copies its state on every batch never copies the hits. Appending to an older copy (one
// whose list has grown since) gives a list of its own, so copies never see each other's changes.
class SearchResults {
public:
    SearchResults() = default;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The first `limit` hits (all of them when there are fewer).
    std::vector<Path> first(size_t limit) const;
    std::vector<Path> all() const { return first(count_); }

    SearchResults appending(std::vector<Path> batch) const;

private:
    struct Shared {
        std::mutex mutex;
        std::vector<Path> items;
    };
    static std::shared_ptr<Shared> makeShared();
    SearchResults(std::shared_ptr<Shared> shared, size_t count) : shared_(std::move(shared)), count_(count) {}

    std::shared_ptr<Shared> shared_;
    size_t count_ = 0;
};

}  // namespace tavrin::find
