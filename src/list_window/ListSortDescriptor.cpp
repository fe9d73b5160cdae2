#include "list_window/ListSortDescriptor.h"

#include "list_window/NaturalTextOrder.h"

#include <algorithm>

namespace tavrin::list {

namespace {

std::weak_ordering compareDates(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    if (!a || !b) return bool(a) <=> bool(b);
    return *a < *b ? std::weak_ordering::less : *b < *a ? std::weak_ordering::greater : std::weak_ordering::equivalent;
}

std::weak_ordering byKey(PathListItem::Property key, const PathListItem& a, const PathListItem& b,
                         const NaturalTextOrder& textOrder) {
    using Property = PathListItem::Property;
    switch (key) {
        case Property::isExpandable: return a.isExpandable() <=> b.isExpandable();
        case Property::icon: return std::weak_ordering::equivalent;
        case Property::name: return textOrder.compare(a.name(), b.name());
        case Property::creationDate: return compareDates(a.creationDate(), b.creationDate());
        case Property::lastModifiedDate: return compareDates(a.lastModifiedDate(), b.lastModifiedDate());
        case Property::byteCount: return a.byteCount() <=> b.byteCount();
        case Property::fullPath: return textOrder.compare(a.fullPath(), b.fullPath());
        case Property::childCount: return a.childCount() <=> b.childCount();
    }
    return std::weak_ordering::equivalent;
}

}  // namespace

std::weak_ordering ListSortDescriptor::compare(const PathListItem& a, const PathListItem& b,
                                               const NaturalTextOrder& textOrder) const {
    const std::weak_ordering order = byKey(key, a, b, textOrder);
    return ascending ? order : 0 <=> order;
}

void sortRows(std::vector<PathListItem::Row>& rows, const std::vector<ListSortDescriptor>& descriptors) {
    const NaturalTextOrder textOrder;
    std::stable_sort(rows.begin(), rows.end(), [&](const PathListItem::Row& a, const PathListItem::Row& b) {
        for (const ListSortDescriptor& descriptor : descriptors) {
            const std::weak_ordering order = descriptor.compare(*a, *b, textOrder);
            if (order != 0) return order < 0;
        }
        return false;
    });
}

}  // namespace tavrin::list
