#pragma once

#include "models/FileSize.h"
#include "platform/FileStatus.h"
#include "formats/FinderInfo.h"

#include <QDateTime>
#include <QMimeType>
#include <QString>

#include <optional>
#include <string>

namespace tavrin {

// What the readers take from an item once, when they are made: its status (a final link is not
// followed), its FinderInfo, the length of its resource fork and its MIME type. Reading never
// changes the item: contents are looked at only without moving its access date.
struct ItemAttributes {
    // Where the MIME type of a regular file whose name says nothing may come from: its first bytes
    // (read with O_NOATIME, so only where the caller may do that: the file's owner or a privileged
    // process), or its name alone, for a reader that needs no kind.
    enum class KindFrom {
        nameAndContents,
        nameOnly
    };

    std::string posixPath;
    QString name;
    FileStatus status;
    FinderInfo finderInfo;
    int64_t resourceForkLength = 0;
    QMimeType mimeType;

    // None when the item cannot be reached.
    static std::optional<ItemAttributes> read(const std::string& posixPath, const QString& name,
                                              KindFrom kindFrom = KindFrom::nameAndContents);

    bool isHidden() const;
    bool isExtensionHidden() const { return finderInfo.extendedFlags() & FinderInfo::hiddenExtension; }
    bool isPackage() const;
    bool isAlias() const { return status.isRegularFile() && finderInfo.hasFlag(FinderInfo::alias); }
    bool isOther() const { return !status.isDirectory() && !status.isSymbolicLink() && !status.isRegularFile(); }

    // The data fork alone, and with the resource fork.
    FileSize fileSize() const { return {int64_t(status.size), int64_t(status.allocated)}; }
    FileSize totalFileSize() const {
        return {int64_t(status.size) + resourceForkLength, int64_t(status.allocated) + resourceForkLength};
    }

    static QDateTime date(const struct statx_timestamp& timestamp);
};

}  // namespace tavrin
