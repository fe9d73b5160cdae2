#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "list_window/PathListItem.h"

namespace tavrin::list {

// A list window's root rows: an immutable sequence whose copies share its rows in chunks. A list
// made by appending to another shares every chunk of it, and writes the new rows into the room
// left in its last chunk when no other list has appended there yet; so a window filling batch
// after batch touches the rows of each batch only, never the whole list again (at 300,000 rows a
// copy of every share is longer than a frame).
//
// The rows of a list never change once it is made: a chunk is only written past the rows that
// every list made before holds, and another thread reading a list reads only its own rows.
class RowList {
    static constexpr size_t chunkShift = 10;
    static constexpr size_t rowsPerChunk = size_t(1) << chunkShift;

public:
    using Row = PathListItem::Row;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = const Row*;
        using reference = const Row&;

        const_iterator() = default;
        const_iterator(const RowList* list, size_t at) : list_(list), at_(at) {}
        reference operator*() const { return (*list_)[at_]; }
        pointer operator->() const { return &(*list_)[at_]; }
        reference operator[](difference_type n) const { return (*list_)[size_t(difference_type(at_) + n)]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator before = *this;
            --at_;
            return before;
        }
        const_iterator& operator+=(difference_type n) {
            at_ = size_t(difference_type(at_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return difference_type(a.at_) - difference_type(b.at_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

    private:
        const RowList* list_ = nullptr;
        size_t at_ = 0;
    };

    RowList() = default;
    explicit RowList(const std::vector<Row>& rows);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Row& operator[](size_t i) const { return chunks_[i >> chunkShift]->rows[i & (rowsPerChunk - 1)]; }
    const Row& front() const { return (*this)[0]; }
    const Row& back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    // These rows, then `more`.
    RowList followedBy(std::span<const Row> more) const;
    // Whether the first rows of this list are those of `prefix`, in order; quick when they share
    // their chunks.
    bool startsWith(const RowList& prefix) const;
    std::vector<Row> toVector() const { return {begin(), end()}; }

    friend bool operator==(const RowList& a, const RowList& b) { return a.size_ == b.size_ && a.startsWith(b); }

private:
    struct Chunk {
        std::array<Row, rowsPerChunk> rows;
        // How many of `rows` some list holds: the room after them is free to the next to append.
        std::atomic<size_t> taken{0};
    };

    // Claims the room after the first `held` rows of the last chunk for `count` more, or answers
    // false when another list holds rows there already.
    bool claimRoomInLastChunk(size_t held, size_t count) const;

    std::vector<std::shared_ptr<Chunk>> chunks_;
    size_t size_ = 0;
};

}  // namespace tavrin::list
