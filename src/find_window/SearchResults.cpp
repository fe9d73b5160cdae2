#include "find_window/SearchResults.h"

#include <algorithm>
#include <iterator>

namespace tavrin::find {

std::vector<Path> SearchResults::first(size_t limit) const {
    if (!shared_) return {};
    std::lock_guard lock(shared_->mutex);
    const size_t n = std::min(limit, count_);
    return std::vector<Path>(shared_->items.begin(), shared_->items.begin() + std::ptrdiff_t(n));
}

SearchResults SearchResults::appending(std::vector<Path> batch) const {
    if (batch.empty()) return *this;
    const size_t count = count_ + batch.size();
    if (shared_) {
        std::lock_guard lock(shared_->mutex);
        if (shared_->items.size() == count_) {
            shared_->items.insert(shared_->items.end(), std::make_move_iterator(batch.begin()),
                                  std::make_move_iterator(batch.end()));
            return SearchResults(shared_, count);
        }
    }
    auto own = std::make_shared<Shared>();
    own->items = first(count_);
    own->items.insert(own->items.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    return SearchResults(std::move(own), count);
}

}  // namespace tavrin::find
