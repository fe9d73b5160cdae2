/*
 * Changes the row vector and brackets each change with two observer calls, one while the old rows
 * are still in place and one after. An empty append, and a replace with a bad index or a null row,
 * tell no one.
 */
#include "list_window/ListRows.h"

#include <QHash>

#include "list_window/ListRowsObserver.h"

#include <algorithm>

namespace tavrin::list {

void ListRows::addObserver(ListRowsObserver* observer) { observers_.push_back(observer); }

void ListRows::removeObserver(ListRowsObserver* observer) { std::erase(observers_, observer); }

template <class Call>
void ListRows::tellObservers(Call call) {
    // Observers must not add or remove themselves from inside a call, as that would change the
    // vector being walked.
    for (ListRowsObserver* observer : observers_) call(*observer);
}

void ListRows::append(const std::vector<Row>& rows) {
    if (rows.empty()) return;
    const int64_t first = int64_t(items_.size());
    // The range is inclusive: three rows appended to five are announced as 5 to 7.
    tellObservers([&](ListRowsObserver& o) { o.rowsAboutToBeInserted(first, first + int64_t(rows.size()) - 1); });
    items_.insert(items_.end(), rows.begin(), rows.end());
    tellObservers([](ListRowsObserver& o) { o.rowsInserted(); });
}

// Runs of neighbouring rows go in one step each, from the end, so the indexes ahead stay right.
void ListRows::removeWhere(const std::function<bool(const PathListItem&)>& remove) {
    int64_t end = int64_t(items_.size());
    // With rows keep, drop, drop, keep, drop, the first pass removes 4 to 4 and the second 1 to 2;
    // the third finds nothing and stops.
    while (end > 0) {
        int64_t last = end - 1;
        while (last >= 0 && !remove(*items_[size_t(last)])) --last;
        if (last < 0) break;
        int64_t first = last;
        while (first > 0 && remove(*items_[size_t(first - 1)])) --first;
        tellObservers([&](ListRowsObserver& o) { o.rowsAboutToBeRemoved(first, last); });
        items_.erase(items_.begin() + first, items_.begin() + last + 1);
        tellObservers([](ListRowsObserver& o) { o.rowsRemoved(); });
        end = first;
    }
}

void ListRows::replace(int64_t index, Row row) {
    if (index < 0 || index >= int64_t(items_.size()) || !row) return;
    tellObservers([&](ListRowsObserver& o) { o.rowAboutToBeReplaced(index); });
    items_[size_t(index)] = std::move(row);
    tellObservers([&](ListRowsObserver& o) { o.rowReplaced(index); });
}

void ListRows::sort(const std::vector<ListSortDescriptor>& descriptors) {
    tellObservers([](ListRowsObserver& o) { o.rowsAboutToBeReordered(); });
    // Sorting moves the pointers, not the row objects, so an address identifies a row before and
    // after. This relies on each row object being listed once.
    QHash<const PathListItem*, int64_t> oldIndexOf;
    for (size_t i = 0; i < items_.size(); ++i) oldIndexOf.insert(items_[i].get(), int64_t(i));
    sortRows(items_, descriptors);
    std::vector<int64_t> newIndexOf(items_.size());
    // Rows C, A, B sorted to A, B, C give 2, 0, 1.
    for (size_t i = 0; i < items_.size(); ++i) newIndexOf[size_t(oldIndexOf.value(items_[i].get()))] = int64_t(i);
    tellObservers([&](ListRowsObserver& o) { o.rowsReordered(newIndexOf); });
}

}  // namespace tavrin::list
