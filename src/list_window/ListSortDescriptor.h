#pragma once

#include <compare>
#include <vector>

#include "list_window/PathListItem.h"

namespace tavrin::list {

class NaturalTextOrder;

// One key of the outline's sort order: a row property and a direction.
struct ListSortDescriptor {
    PathListItem::Property key = PathListItem::Property::name;
    bool ascending = true;

    friend bool operator==(const ListSortDescriptor&, const ListSortDescriptor&) = default;

    // How `a` orders against `b` by this key and direction. Texts compare as a person reads them
    // (case aside, numbers by value); an absent date comes before any date; icons are all equal.
    std::weak_ordering compare(const PathListItem& a, const PathListItem& b, const NaturalTextOrder& textOrder) const;
};

// Sorts the rows in place by the descriptors in turn, the first that tells them apart deciding.
// The sort is stable: rows that every descriptor finds the same keep their order.
void sortRows(std::vector<PathListItem::Row>& rows, const std::vector<ListSortDescriptor>& descriptors);

}  // namespace tavrin::list
