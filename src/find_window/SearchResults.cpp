/*
 * Keeps the growing hit list that copies of a state share, each copy reading no further than its
 * own count. A mutex guards the list, since copies may be read while another appends.
 */
#include "find_window/SearchResults.h"

#include <algorithm>
#include <iterator>

#include "utilities/Dispatch.h"

namespace tavrin::find {

std::shared_ptr<SearchResults::Shared> SearchResults::makeShared() {
    // Letting go of a million hits takes a while: whoever lets go last, the freeing happens on
    // the background queue, never in the window's reduction.
    return std::shared_ptr<Shared>(new Shared, [](Shared* shared) { Dispatch::inBackground([shared] { delete shared; }); });
}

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
        // Equal sizes mean that this is the newest copy. With 300 entries in the list, a copy
        // counting 300 appends in place, while one counting 200 copies its 200 into a new list.
        if (shared_->items.size() == count_) {
            shared_->items.insert(shared_->items.end(), std::make_move_iterator(batch.begin()),
                                  std::make_move_iterator(batch.end()));
            return SearchResults(shared_, count);
        }
    }
    auto own = makeShared();
    // first() takes the same mutex, so the lock above must have gone out of scope by now.
    own->items = first(count_);
    own->items.insert(own->items.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    return SearchResults(std::move(own), count);
}

}  // namespace tavrin::find
