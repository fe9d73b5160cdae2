#pragma once

#include "models/FinderTag.h"
#include "files/AppleAttributeView.h"
#include "files/ChangeFlag.h"

namespace tavrin {

// An editable copy of a Finder view, detached from the disk: the comment is the one read when the
// copy was made, so a copy taken before edits can restore it. Every assignment raises
// `hasChanges`, also one of the value a field already holds; nothing lowers it again. The copy
// holds no extended attributes.
class MutableAppleAttributes final : public AppleAttributeView {
public:
    // Reads every property of `view` once (a folder's data size walks its tree).
    explicit MutableAppleAttributes(const AppleAttributeView& view);

    bool hasChanges() const { return changes_.isRaised(); }
    void raiseHasChanges() { changes_.raise(); }

    std::optional<QString> comments() const override { return comments_; }
    bool isStationary() const override { return isStationary_; }
    FileIcon icon() const override { return icon_; }
    std::optional<QString> creatorCode() const override { return creatorCode_; }
    std::optional<QString> typeCode() const override { return typeCode_; }
    QSet<FinderTag> tags() const override { return tags_; }
    std::optional<QString> kind() const override { return kind_; }
    bool isLocked() const override { return isLocked_; }
    bool isNameLocked() const override { return isNameLocked_; }
    bool isAlias() const override { return isAlias_; }
    bool isPackage() const override { return isPackage_; }
    std::optional<QDateTime> lastBackupDate() const override { return lastBackupDate_; }
    FileSize dataSize() const override { return dataSize_; }
    std::optional<FileSize> resourceSize() const override { return resourceSize_; }
    bool hasExtendedAttribute(const std::string&) const override { return false; }
    std::optional<QByteArray> extendedAttribute(const std::string&) const override { return std::nullopt; }

    void setComments(std::optional<QString> comments) { changes_.assign(comments_, std::move(comments)); }
    void setStationary(bool stationary) { changes_.assign(isStationary_, stationary); }
    void setIcon(FileIcon icon) { changes_.assign(icon_, std::move(icon)); }
    void setCreatorCode(std::optional<QString> code) { changes_.assign(creatorCode_, std::move(code)); }
    void setTypeCode(std::optional<QString> code) { changes_.assign(typeCode_, std::move(code)); }
    void setTags(QSet<FinderTag> tags) { changes_.assign(tags_, std::move(tags)); }
    void setKind(std::optional<QString> kind) { changes_.assign(kind_, std::move(kind)); }
    void setLocked(bool locked) { changes_.assign(isLocked_, locked); }
    void setNameLocked(bool locked) { changes_.assign(isNameLocked_, locked); }
    void setLastBackupDate(std::optional<QDateTime> date) { changes_.assign(lastBackupDate_, std::move(date)); }

private:
    ChangeFlag changes_;
    std::optional<QString> comments_;
    bool isStationary_;
    FileIcon icon_;
    std::optional<QString> creatorCode_;
    std::optional<QString> typeCode_;
    QSet<FinderTag> tags_;
    std::optional<QString> kind_;
    bool isLocked_;
    bool isNameLocked_;
    bool isAlias_;
    bool isPackage_;
    std::optional<QDateTime> lastBackupDate_;
    FileSize dataSize_;
    std::optional<FileSize> resourceSize_;
};

}  // namespace tavrin
