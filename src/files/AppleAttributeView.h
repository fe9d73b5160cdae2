#pragma once

#include "models/FileIcon.h"
#include "models/FileSize.h"
#include "models/FinderTag.h"
#include "files/FileAttributeView.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <string>

namespace tavrin {

// What Macs keep about an item beyond POSIX: comment, Finder flags and codes, tags, kind, sizes of
// the data and resource forks, extended attributes.
class AppleAttributeView : public virtual FileAttributeView {
public:
    // Read from the disk at each call.
    virtual std::optional<QString> comments() const = 0;
    // The comment as it was when the view was made, for restoring it after a failed edit.
    virtual std::optional<QString> commentsWhenRead() const { return comments(); }
    virtual bool isStationary() const = 0;
    virtual FileIcon icon() const = 0;
    virtual std::optional<QString> creatorCode() const = 0;
    virtual std::optional<QString> typeCode() const = 0;
    virtual QSet<FinderTag> tags() const = 0;
    virtual std::optional<QString> kind() const = 0;
    virtual bool isLocked() const = 0;
    virtual bool isNameLocked() const = 0;
    virtual bool isAlias() const = 0;
    virtual bool isPackage() const = 0;
    virtual std::optional<QDateTime> lastBackupDate() const = 0;
    virtual FileSize dataSize() const = 0;
    virtual std::optional<FileSize> resourceSize() const = 0;
    // Names as Macs write them ("com.apple.ResourceFork"); stored as "user." + name here.
    virtual bool hasExtendedAttribute(const std::string& name) const = 0;
    virtual std::optional<QByteArray> extendedAttribute(const std::string& name) const = 0;
};

}  // namespace tavrin
