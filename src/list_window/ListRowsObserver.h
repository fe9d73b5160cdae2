#pragma once

#include <cstdint>
#include <vector>

namespace tavrin::list {

// Told before and after every change of a list's root rows, so that an item model can announce
// the change to its views the way they expect it (rows inserted, removed, replaced, reordered).
class ListRowsObserver {
public:
    virtual ~ListRowsObserver() = default;

    virtual void rowsAboutToBeInserted(int64_t first, int64_t last) = 0;
    virtual void rowsInserted() = 0;
    virtual void rowsAboutToBeRemoved(int64_t first, int64_t last) = 0;
    virtual void rowsRemoved() = 0;
    // The row at `index` is about to be swapped for a new one; its built children go with it.
    virtual void rowAboutToBeReplaced(int64_t index) = 0;
    virtual void rowReplaced(int64_t index) = 0;
    virtual void rowsAboutToBeReordered() = 0;
    // `newIndexOf[i]` is where the row that was at `i` is now.
    virtual void rowsReordered(const std::vector<int64_t>& newIndexOf) = 0;
};

}  // namespace tavrin::list
