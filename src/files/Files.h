#pragma once

#include "models/FileType.h"
#include "files/Path.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace tavrin {

struct FileDates {
    std::optional<QDateTime> creation;
    QDateTime lastModified;
    QDateTime lastAccessed;
};

struct ContentCounts {
    int64_t files = 0;
    int64_t folders = 0;

    friend bool operator==(const ContentCounts&, const ContentCounts&) = default;
};

// Static helpers on paths; each goes through the path's own file system. None reports an error.
class Files {
public:
    Files() = delete;

    static std::optional<FileDates> dates(const Path& path);
    // Tested in the order alias, package, symbolic link, folder; an unreadable item is a regular file.
    static FileType type(const Path& path);
    // Files and folders below `folder`; none when it is missing or not a folder. Links to folders
    // are descended into, but a folder already on the way down is not entered again.
    static std::optional<ContentCounts> countContents(const Path& folder, bool recursing);
    // The Finder comment: a property list holding one text.
    static std::optional<QString> comment(const Path& path);
    // Written as a binary property list; none removes it.
    static void setComment(const Path& path, const std::optional<QString>& comment);
};

}  // namespace tavrin
