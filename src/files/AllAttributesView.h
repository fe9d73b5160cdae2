/*
 * Presents one item through a single object by forwarding calls to three shared views. Dates, type
 * tests, hidden flags and total size come from the basic view, ownership and permissions from the
 * POSIX view, and nearly all the rest from the Finder view. Nothing forwarded is cached, so
 * whether an answer is fresh or dates from an earlier read is up to the view that gives it.
 */
#pragma once

#include "files/FullAttributeView.h"

#include <memory>

namespace tavrin {

// The three views of one item joined; name lock and backup date are answered here, not by them.
class AllAttributesView final : public FullAttributeView {
public:
    // All three pointers must be non-null, since the forwarding methods dereference them
    // unchecked. Nothing here compares the views, so the caller must pass three of the same item.
    AllAttributesView(std::shared_ptr<const BasicAttributeView> basic, std::shared_ptr<const PosixFileAttributeView> posix,
                      std::shared_ptr<const AppleAttributeView> finder)
        : basic_(std::move(basic)), posix_(std::move(posix)), finder_(std::move(finder)) {}

    std::optional<QString> comments() const override { return finder_->comments(); }
    // Forwarded explicitly, because the inherited version would answer with comments(), which may
    // have changed since the view was made.
    std::optional<QString> commentsWhenRead() const override { return finder_->commentsWhenRead(); }
    bool isStationary() const override { return finder_->isStationary(); }
    FileIcon icon() const override { return finder_->icon(); }
    std::optional<QString> creatorCode() const override { return finder_->creatorCode(); }
    std::optional<QString> typeCode() const override { return finder_->typeCode(); }
    QSet<FinderTag> tags() const override { return finder_->tags(); }
    std::optional<QString> kind() const override { return finder_->kind(); }
    bool isLocked() const override { return finder_->isLocked(); }
    bool isNameLocked() const override { return isNameLocked_; }
    bool isAlias() const override { return finder_->isAlias(); }
    bool isPackage() const override { return finder_->isPackage(); }
    std::optional<QDateTime> lastBackupDate() const override { return lastBackupDate_; }
    // For a folder, DefaultAppleAttributes obtains a new basic view and asks it for the total, so
    // this can walk the tree just as totalSize does.
    FileSize dataSize() const override { return finder_->dataSize(); }
    std::optional<FileSize> resourceSize() const override { return finder_->resourceSize(); }
    bool hasExtendedAttribute(const std::string& name) const override { return finder_->hasExtendedAttribute(name); }
    std::optional<QByteArray> extendedAttribute(const std::string& name) const override {
        return finder_->extendedAttribute(name);
    }

    std::optional<QDateTime> creationDate() const override { return basic_->creationDate(); }
    QDateTime lastModifiedDate() const override { return basic_->lastModifiedDate(); }
    QDateTime lastAccessedDate() const override { return basic_->lastAccessedDate(); }
    bool isDirectory() const override { return basic_->isDirectory(); }
    bool isSymbolicLink() const override { return basic_->isSymbolicLink(); }
    bool isRegularFile() const override { return basic_->isRegularFile(); }
    bool isOther() const override { return basic_->isOther(); }
    bool isInvisible() const override { return basic_->isInvisible(); }
    bool isExtensionHidden() const override { return basic_->isExtensionHidden(); }
    FileSize totalSize() const override { return basic_->totalSize(); }

    QString owner() const override { return posix_->owner(); }
    QString group() const override { return posix_->group(); }
    FilePermissions permissions() const override { return posix_->permissions(); }

private:
    std::shared_ptr<const BasicAttributeView> basic_;
    std::shared_ptr<const PosixFileAttributeView> posix_;
    std::shared_ptr<const AppleAttributeView> finder_;
    // No method changes this or the date below, so isNameLocked answers false and lastBackupDate
    // none for the object's whole life.
    bool isNameLocked_ = false;
    std::optional<QDateTime> lastBackupDate_;
};

}  // namespace tavrin
