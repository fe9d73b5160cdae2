#pragma once

#include <QUrl>

#include <string>
#include <vector>

#include "list_window/PathListItem.h"
#include "support/PathOf.h"
#include "files/Path.h"

namespace tavrin::list {

inline std::vector<QString> namesOf(const std::vector<PathListItem::Row>& rows) {
    std::vector<QString> names;
    for (const auto& row : rows) names.push_back(row->name());
    return names;
}

}  // namespace tavrin::list
