#pragma once

#include <QUrl>

#include <string>
#include <unordered_map>
#include <vector>

#include "files/Path.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/PathListItem.h"
#include "list_window/RowBuilds.h"
#include "support/PathOf.h"

namespace tavrin::list {

template <typename Rows>
std::vector<QString> namesOf(const Rows& rows) {
    std::vector<QString> names;
    for (const auto& row : rows) names.push_back(row->name());
    return names;
}

// The event that AddItems ends in, its rows built here and now, for tests of the reducer and the
// outline that need the rows at once.
inline ItemsAddedEvent added(std::vector<Path> items) {
    auto rows = RowBuilds::rowsFor(items);
    return ItemsAddedEvent(std::move(items), std::move(rows));
}

// The event that the list store's middleware ends in after a move, built here and now.
inline RowsRebuilt rebuilt(const std::unordered_map<Path, Path>& moves) {
    return RowsRebuilt(RowBuilds::rowsAfterMoves(moves));
}

}  // namespace tavrin::list
