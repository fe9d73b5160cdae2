#pragma once

#include "files/BasicAttributeView.h"
#include "files/ChangeFlag.h"

namespace tavrin {

// An editable copy of a basic view, detached from the disk. Every assignment raises `hasChanges`,
// also one of the value a field already holds; nothing lowers it again.
class MutableBasicAttributes final : public BasicAttributeView {
public:
    // Reads every property of `view` once (a folder's total size walks its tree).
    explicit MutableBasicAttributes(const BasicAttributeView& view);

    bool hasChanges() const { return changes_.isRaised(); }
    void raiseHasChanges() { changes_.raise(); }

    std::optional<QDateTime> creationDate() const override { return creationDate_; }
    QDateTime lastModifiedDate() const override { return lastModifiedDate_; }
    QDateTime lastAccessedDate() const override { return lastAccessedDate_; }
    bool isDirectory() const override { return isDirectory_; }
    bool isSymbolicLink() const override { return isSymbolicLink_; }
    bool isRegularFile() const override { return isRegularFile_; }
    bool isOther() const override { return isOther_; }
    bool isInvisible() const override { return isInvisible_; }
    bool isExtensionHidden() const override { return isExtensionHidden_; }
    FileSize totalSize() const override { return totalSize_; }

    void setCreationDate(std::optional<QDateTime> date) { changes_.assign(creationDate_, std::move(date)); }
    std::optional<struct timespec> exactLastModifiedTime() const override { return exactLastModifiedTime_; }
    std::optional<struct timespec> exactLastAccessedTime() const override { return exactLastAccessedTime_; }

    // A date set keeps the exact time read only while it is that time's date: putting back the date
    // read puts back its nanoseconds.
    void setLastModifiedDate(QDateTime date) { setDate(lastModifiedDate_, exactLastModifiedTime_, std::move(date)); }
    void setLastAccessedDate(QDateTime date) { setDate(lastAccessedDate_, exactLastAccessedTime_, std::move(date)); }
    void setInvisible(bool invisible) { changes_.assign(isInvisible_, invisible); }
    void setExtensionHidden(bool hidden) { changes_.assign(isExtensionHidden_, hidden); }

private:
    void setDate(QDateTime& field, std::optional<struct timespec>& exact, QDateTime date);

    ChangeFlag changes_;
    std::optional<QDateTime> creationDate_;
    QDateTime lastModifiedDate_;
    QDateTime lastAccessedDate_;
    std::optional<struct timespec> exactLastModifiedTime_;
    std::optional<struct timespec> exactLastAccessedTime_;
    bool isDirectory_;
    bool isSymbolicLink_;
    bool isRegularFile_;
    bool isOther_;
    bool isInvisible_;
    bool isExtensionHidden_;
    FileSize totalSize_;
};

}  // namespace tavrin
