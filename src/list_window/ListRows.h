#pragma once

#include <functional>
#include <vector>

#include "list_window/ListSortDescriptor.h"
#include "list_window/PathListItem.h"

namespace tavrin::list {

class ListRowsObserver;

// The root rows of a list window's outline, in the order they were added or last sorted. One
// object is shared by every copy of the window's state, and nothing guards it: it is read and
// changed on the main thread only (the store reduces there), and each change is announced to its
// observers, the outline's item models. Work on another thread asks the main thread for the rows.
class ListRows {
public:
    using Row = PathListItem::Row;

    const std::vector<Row>& items() const { return items_; }

    void append(const std::vector<Row>& rows);
    // Removes, keeping the order of the others, every row that `remove` holds for.
    void removeWhere(const std::function<bool(const PathListItem&)>& remove);
    void replace(int64_t index, Row row);
    // A stable sort by the descriptors in turn.
    void sort(const std::vector<ListSortDescriptor>& descriptors);

    // Every item model over these rows observes them; each removes itself before it goes.
    void addObserver(ListRowsObserver* observer);
    void removeObserver(ListRowsObserver* observer);

private:
    template <class Call>
    void tellObservers(Call call);

    std::vector<Row> items_;
    std::vector<ListRowsObserver*> observers_;
};

}  // namespace tavrin::list
