#pragma once

#include <QUrl>

#include <string>
#include <vector>

#include "list_window/PathListItem.h"
#include "utilities/FileSystems.h"
#include "utilities/Path.h"

// The path of a file on disk, as the program makes it (a folder's URL ends in "/").
inline Path pathOf(const std::string& posixPath) {
    return Path(FileSystems::defaultFileSystem(), Path::fileUrlForItem(posixPath));
}

inline std::vector<QString> namesOf(const std::vector<PathListItem::Row>& rows) {
    std::vector<QString> names;
    for (const auto& row : rows) names.push_back(row->name());
    return names;
}
