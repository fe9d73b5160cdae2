/*
 * Appends to and compares row lists that share fixed-size chunks. An append copies the chunk
 * pointers, then claims the free room in the last chunk or swaps in a private copy of it, and puts
 * the remaining rows in new chunks. The atomic count in a chunk settles which list may write
 * there.
 */
#include "list_window/RowList.h"

#include <algorithm>

namespace tavrin::list {

RowList::RowList(const std::vector<Row>& rows) { *this = RowList().followedBy(rows); }

bool RowList::claimRoomInLastChunk(size_t held, size_t count) const {
    if (chunks_.empty() || held == rowsPerChunk) return false;
    // The exchange succeeds only while the count equals this list's own rows, so when two lists
    // append after the same 1,000 rows, one wins and the other gets false.
    size_t expected = held;
    return chunks_.back()->taken.compare_exchange_strong(expected, held + std::min(count, rowsPerChunk - held));
}

RowList RowList::followedBy(std::span<const Row> more) const {
    RowList next;
    next.chunks_ = chunks_;
    next.size_ = size_;
    if (more.empty()) return next;
    size_t held = size_ & (rowsPerChunk - 1);
    // A remainder of 0 also means a full last chunk: 2,048 rows give 1,024 here, so the next row
    // opens a new chunk.
    if (held == 0 && size_ != 0) held = rowsPerChunk;
    if (!next.chunks_.empty() && held < rowsPerChunk && !claimRoomInLastChunk(held, more.size())) {
        // Another list wrote its own rows after ours in the last chunk: this one gets a copy of
        // that chunk's rows it holds, and the room after them.
        auto copy = std::make_shared<Chunk>();
        std::copy_n(chunks_.back()->rows.begin(), held, copy->rows.begin());
        copy->taken = held + std::min(more.size(), rowsPerChunk - held);
        next.chunks_.back() = std::move(copy);
    }
    size_t from = 0;
    while (from < more.size()) {
        if (next.chunks_.empty() || held == rowsPerChunk) {
            next.chunks_.push_back(std::make_shared<Chunk>());
            held = 0;
            next.chunks_.back()->taken = std::min(more.size() - from, rowsPerChunk);
        }
        // With 1,000 rows held and 100 added, 24 fill the last chunk and 76 start another.
        const size_t count = std::min(more.size() - from, rowsPerChunk - held);
        std::copy_n(more.begin() + std::ptrdiff_t(from), count, next.chunks_.back()->rows.begin() + std::ptrdiff_t(held));
        held += count;
        from += count;
    }
    next.size_ = size_ + more.size();
    return next;
}

bool RowList::startsWith(const RowList& prefix) const {
    if (prefix.size_ > size_) return false;
    for (size_t chunk = 0; chunk < prefix.chunks_.size(); ++chunk) {
        if (chunks_[chunk] == prefix.chunks_[chunk]) continue;
        const size_t first = chunk << chunkShift;
        // Rows past the prefix's size may belong to other lists and are not compared.
        const size_t end = std::min(prefix.size_, first + rowsPerChunk);
        if (!std::equal(prefix.chunks_[chunk]->rows.begin(), prefix.chunks_[chunk]->rows.begin() + std::ptrdiff_t(end - first),
                        chunks_[chunk]->rows.begin())) {
            return false;
        }
    }
    return true;
}

}  // namespace tavrin::list
