#include "files/ItemAttributes.h"

#include "platform/ExtendedAttributes.h"
#include "platform/FinderInfoAttribute.h"
#include "platform/PackageExtensions.h"

#include <QMimeDatabase>

namespace tavrin {

namespace {

QString inodeTypeName(uint32_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("inode/directory");
    if (S_ISLNK(mode)) return QStringLiteral("inode/symlink");
    if (S_ISFIFO(mode)) return QStringLiteral("inode/fifo");
    if (S_ISSOCK(mode)) return QStringLiteral("inode/socket");
    if (S_ISCHR(mode)) return QStringLiteral("inode/chardevice");
    if (S_ISBLK(mode)) return QStringLiteral("inode/blockdevice");
    return {};
}

// By name first, as kinds are named by extension; the contents are consulted only when the name
// says nothing, and only for regular files (reading a pipe could block).
QMimeType mimeTypeOf(const std::string& posixPath, const QString& name, uint32_t mode) {
    static const QMimeDatabase database;
    if (const QString inode = inodeTypeName(mode); !inode.isEmpty()) return database.mimeTypeForName(inode);
    const QMimeType byName = database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!byName.isDefault()) return byName;
    const QMimeType byContent = database.mimeTypeForFile(QString::fromStdString(posixPath), QMimeDatabase::MatchContent);
    return byContent.isValid() ? byContent : byName;
}

}  // namespace

std::optional<ItemAttributes> ItemAttributes::read(const std::string& posixPath, const QString& name) {
    auto status = FileStatus::of(posixPath, FileStatus::Follow::noFinalLink);
    if (!status) return std::nullopt;
    ItemAttributes attributes;
    attributes.posixPath = posixPath;
    attributes.name = name;
    attributes.status = *status;
    // Links carry no user attributes of their own; reading through one would describe its target.
    if (!status->isSymbolicLink()) {
        attributes.finderInfo = FinderInfoAttribute::read(posixPath);
        if (status->isRegularFile())
            attributes.resourceForkLength = ExtendedAttributes::length(posixPath, ExtendedAttributes::resourceFork);
    }
    attributes.mimeType = mimeTypeOf(posixPath, name, status->mode);
    return attributes;
}

bool ItemAttributes::isHidden() const { return name.startsWith('.') || finderInfo.hasFlag(FinderInfo::invisible); }

bool ItemAttributes::isPackage() const {
    if (!status.isDirectory()) return false;
    if (finderInfo.hasFlag(FinderInfo::hasBundle)) return true;
    return hasPackageExtension(name.toStdString());
}

QDateTime ItemAttributes::date(const struct statx_timestamp& timestamp) {
    return QDateTime::fromMSecsSinceEpoch(timestamp.tv_sec * 1000 + timestamp.tv_nsec / 1000000, Qt::UTC);
}

}  // namespace tavrin
