#pragma once

#include "files/AppleAttributeView.h"
#include "files/ItemAttributes.h"
#include "files/Path.h"

#include <memory>

namespace tavrin {

// The Finder view as read from the disk. The comment, stationery flag, icon, tags, data size and
// extended attributes are read afresh at each call; the rest is as it was when the reader was made.
class DefaultAppleAttributes final : public AppleAttributeView {
public:
    DefaultAppleAttributes(Path file, std::shared_ptr<const ItemAttributes> attrs);

    std::optional<QString> comments() const override;
    std::optional<QString> commentsWhenRead() const override { return commentsWhenRead_; }
    bool isStationary() const override;
    FileIcon icon() const override;
    std::optional<QString> creatorCode() const override;
    std::optional<QString> typeCode() const override;
    QSet<FinderTag> tags() const override;
    std::optional<QString> kind() const override;
    bool isLocked() const override { return attrs_->status.immutable; }
    bool isNameLocked() const override { return false; }
    bool isAlias() const override { return attrs_->isAlias(); }
    bool isPackage() const override { return attrs_->isPackage(); }
    std::optional<QDateTime> lastBackupDate() const override { return std::nullopt; }
    FileSize dataSize() const override;
    std::optional<FileSize> resourceSize() const override;
    bool hasExtendedAttribute(const std::string& name) const override;
    std::optional<QByteArray> extendedAttribute(const std::string& name) const override;

private:
    Path file_;
    std::shared_ptr<const ItemAttributes> attrs_;
    std::optional<QString> commentsWhenRead_;
};

}  // namespace tavrin
