#include "find_window/SearchResults.h"

#include <algorithm>

#include "utilities/Dispatch.h"

namespace tavrin::find {

struct SearchResults::Batch {
    std::vector<Path> items;
    std::shared_ptr<const Batch> earlier;
    size_t total = 0;  // the hits of this batch and of every earlier one
};

namespace {

// Batches whose last holder went while the background queue was letting go of a batch: they are
// let go by the same loop, so a chain of a million batches never nests a million deletions.
thread_local std::vector<const void*>* releasing = nullptr;

}  // namespace

size_t SearchResults::size() const { return newest_ ? newest_->total : 0; }

std::vector<Path> SearchResults::first(size_t limit) const {
    std::vector<const Batch*> batches;
    for (const Batch* batch = newest_.get(); batch != nullptr; batch = batch->earlier.get()) batches.push_back(batch);
    std::vector<Path> hits;
    hits.reserve(std::min(limit, size()));
    for (auto batch = batches.rbegin(); batch != batches.rend() && hits.size() < limit; ++batch) {
        const size_t take = std::min(limit - hits.size(), (*batch)->items.size());
        hits.insert(hits.end(), (*batch)->items.begin(), (*batch)->items.begin() + std::ptrdiff_t(take));
    }
    return hits;
}

SearchResults SearchResults::appending(std::vector<Path> batch) const {
    if (batch.empty()) return *this;
    const size_t total = size() + batch.size();
    auto* made = new Batch{std::move(batch), newest_, total};
    return SearchResults(std::shared_ptr<const Batch>(made, [](const Batch* gone) {
        if (releasing != nullptr) {
            releasing->push_back(gone);
            return;
        }
        // Letting go of a million hits takes a while: whoever lets go last, it happens here.
        Dispatch::inBackground([gone] {
            std::vector<const void*> pending{gone};
            releasing = &pending;
            while (!pending.empty()) {
                const auto* next = static_cast<const Batch*>(pending.back());
                pending.pop_back();
                delete next;  // may add the batch before it to `pending`
            }
            releasing = nullptr;
        });
    }));
}

}  // namespace tavrin::find
