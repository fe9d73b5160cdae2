/*
 * Answers Finder questions about one item from two sources: a snapshot of its attributes handed in
 * at construction, and new reads of the item by its path. Comment, stationery flag, tags and raw
 * extended attributes go back to the disk, so they can disagree with the snapshot once the item
 * has changed. Codes, kind and resource size come from the snapshot alone. The snapshot is shared
 * and const, so several views can hold the same one.
 */
#include "files/DefaultAppleAttributes.h"

#include "models/FinderTag.h"
#include "platform/ExtendedAttributes.h"
#include "formats/FinderInfo.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/FinderLabels.h"
#include "files/Files.h"
#include "files/FinderTagTexts.h"
#include "files/ItemTags.h"
#include "formats/FourCharCode.h"

namespace tavrin {

// `file_` is declared before `commentsWhenRead_` and so is set first; the comment is read through
// the member, because the parameter has been moved from by then.
DefaultAppleAttributes::DefaultAppleAttributes(Path file, std::shared_ptr<const ItemAttributes> attrs)
    : file_(std::move(file)), attrs_(std::move(attrs)), commentsWhenRead_(Files::comment(file_)) {}

std::optional<QString> DefaultAppleAttributes::comments() const { return Files::comment(file_); }

bool DefaultAppleAttributes::isStationary() const {
    const auto bytes = ExtendedAttributes::get(file_.posixPath(), ExtendedAttributes::finderInfo);
    // The flag is bit 0x08 of the ninth byte, so a missing or shorter value means no. A ninth byte
    // of 0x0C gives true, 0x04 gives false.
    return bytes && bytes->size() >= 9 && (uint8_t((*bytes)[8]) & 0x08);
}

FileIcon DefaultAppleAttributes::icon() const {
    return FileIcon{attrs_->mimeType.iconName(), attrs_->mimeType.genericIconName(), {}};
}

// A folder's FinderInfo holds its window's rectangle where a file's holds the codes.
std::optional<QString> DefaultAppleAttributes::creatorCode() const {
    if (attrs_->status.isDirectory()) return std::nullopt;
    return FourCharCode::string(attrs_->finderInfo.creatorCode());
}

std::optional<QString> DefaultAppleAttributes::typeCode() const {
    if (attrs_->status.isDirectory()) return std::nullopt;
    return FourCharCode::string(attrs_->finderInfo.typeCode());
}

QSet<FinderTag> DefaultAppleAttributes::tags() const {
    return ItemTags::shown(FinderTagTexts::read(file_.posixPath()), FinderLabels::finderLabels(false));
}

std::optional<QString> DefaultAppleAttributes::kind() const {
    const QString comment = attrs_->mimeType.isValid() ? attrs_->mimeType.comment() : QString();
    // An invalid type and a type without a description share this text, so the answer here is
    // never none.
    if (comment.isEmpty()) return QStringLiteral("Unrecognized File Type");
    return comment;
}

FileSize DefaultAppleAttributes::dataSize() const {
    if (attrs_->status.isRegularFile()) return attrs_->fileSize();
    // Anything but a regular file is measured through a new basic view from the path's own file
    // system; without either, the size is unknown.
    const auto basic = file_.fileSystem() ? file_.fileSystem()->basicAttributes(file_) : nullptr;
    return basic ? basic->totalSize() : FileSize::Unknown;
}

std::optional<FileSize> DefaultAppleAttributes::resourceSize() const {
    if (!attrs_->status.isRegularFile()) return std::nullopt;
    const FileSize data = attrs_->fileSize();
    const FileSize total = attrs_->totalFileSize();
    // Equal sizes are answered as none, not as zero. With 1000 bytes of data and a total of 1300,
    // the result is 300.
    if (data.actual == total.actual) return std::nullopt;
    return FileSize{total.actual - data.actual, total.allocated - data.allocated};
}

bool DefaultAppleAttributes::hasExtendedAttribute(const std::string& name) const {
    return ExtendedAttributes::get(file_.posixPath(), name).has_value();
}

std::optional<QByteArray> DefaultAppleAttributes::extendedAttribute(const std::string& name) const {
    return ExtendedAttributes::get(file_.posixPath(), name);
}

}  // namespace tavrin
