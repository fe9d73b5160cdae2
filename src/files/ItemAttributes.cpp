#include "files/ItemAttributes.h"

#include "platform/ExtendedAttributes.h"
#include "platform/FileDescriptor.h"
#include "platform/FinderInfoAttribute.h"
#include "platform/PackageExtensions.h"

#include <QMimeDatabase>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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

const QMimeDatabase& mimeDatabase() {
    static const QMimeDatabase database;
    return database;
}

// Qt's own sniffing looks at no more than this many leading bytes.
constexpr size_t sniffedLength = 16384;

// The leading bytes of the file, or none when they cannot be read.
std::optional<QByteArray> leadingBytes(int fd) {
    QByteArray bytes(qsizetype(sniffedLength), Qt::Uninitialized);
    size_t filled = 0;
    while (filled < sniffedLength) {
        const ssize_t got = ::pread(fd, bytes.data() + filled, sniffedLength - filled, off_t(filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += size_t(got);
    }
    bytes.truncate(qsizetype(filled));
    return bytes;
}

// The MIME type by the contents of the item at `posixPath`, which `status` found to be a regular
// file. The path may name something else by now: it is opened without following a link, without
// waiting (opening a pipe would wait for a writer for good), without becoming the controlling
// terminal, and without moving the access date (O_NOATIME, refused to anyone but the owner and
// privileged processes: then nothing is read). The descriptor tells what was opened, and
// `status` becomes that item's; only a regular file is read, anything else gets the type of its
// kind. None when nothing could be learnt.
std::optional<QMimeType> mimeTypeByContents(const std::string& posixPath, FileStatus& status) {
    std::error_code error;
    const FileDescriptor file = FileDescriptor::openAt(
        AT_FDCWD, posixPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_NOATIME, error);
    if (!file) return std::nullopt;
    const std::optional<FileStatus> opened = FileStatus::ofDescriptor(file.get());
    if (!opened) return std::nullopt;
    status = *opened;
    if (!opened->isRegularFile()) return mimeDatabase().mimeTypeForName(inodeTypeName(opened->mode));
    const std::optional<QByteArray> bytes = leadingBytes(file.get());
    if (!bytes) return std::nullopt;
    const QMimeType type = mimeDatabase().mimeTypeForData(*bytes);
    return type.isValid() ? std::optional(type) : std::nullopt;
}

// By name first, as kinds are named by extension; the contents are consulted only when the name
// says nothing, only for regular files and only where the caller asks for them.
QMimeType mimeTypeOf(const std::string& posixPath, const QString& name, FileStatus& status,
                     ItemAttributes::KindFrom kindFrom) {
    const QMimeDatabase& database = mimeDatabase();
    if (const QString inode = inodeTypeName(status.mode); !inode.isEmpty()) return database.mimeTypeForName(inode);
    const QMimeType byName = database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!byName.isDefault() || kindFrom == ItemAttributes::KindFrom::nameOnly) return byName;
    return mimeTypeByContents(posixPath, status).value_or(byName);
}

}  // namespace

std::optional<ItemAttributes> ItemAttributes::read(const std::string& posixPath, const QString& name,
                                                   KindFrom kindFrom) {
    auto status = FileStatus::of(posixPath, FileStatus::Follow::noFinalLink);
    if (!status) return std::nullopt;
    ItemAttributes attributes;
    attributes.posixPath = posixPath;
    attributes.name = name;
    // First, as sniffing may find that the path names another item by now.
    attributes.mimeType = mimeTypeOf(posixPath, name, *status, kindFrom);
    attributes.status = *status;
    // Links carry no user attributes of their own; reading through one would describe its target.
    if (!status->isSymbolicLink()) {
        attributes.finderInfo = FinderInfoAttribute::read(posixPath);
        if (status->isRegularFile())
            attributes.resourceForkLength = ExtendedAttributes::length(posixPath, ExtendedAttributes::resourceFork);
    }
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
