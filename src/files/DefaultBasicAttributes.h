/*
 * Serves the dates, kind and flags of one item from a shared const snapshot, so these answers
 * agree with each other even if the disk changes between calls. The total size of a folder is the
 * exception, since its tree is walked at the call. Modification and access times are each offered
 * twice from the same field, as a date and as a timespec.
 */
#pragma once

#include "files/BasicAttributeView.h"
#include "files/ItemAttributes.h"
#include "files/Path.h"

#include <memory>

namespace tavrin {

// The basic view as read from the disk. Everything but `totalSize` describes the item as it was
// when the reader was made.
class DefaultBasicAttributes final : public BasicAttributeView {
public:
    // `attrs` must not be null, as the methods use it unchecked; DefaultFileSystem answers null
    // itself when there is no snapshot.
    DefaultBasicAttributes(Path file, std::shared_ptr<const ItemAttributes> attrs)
        : file_(std::move(file)), attrs_(std::move(attrs)) {}

    std::optional<QDateTime> creationDate() const override;
    QDateTime lastModifiedDate() const override { return ItemAttributes::date(attrs_->status.modificationTime); }
    QDateTime lastAccessedDate() const override { return ItemAttributes::date(attrs_->status.accessTime); }
    bool isDirectory() const override { return attrs_->status.isDirectory(); }
    bool isSymbolicLink() const override { return attrs_->status.isSymbolicLink(); }
    bool isRegularFile() const override { return attrs_->status.isRegularFile(); }
    bool isOther() const override { return attrs_->isOther(); }
    bool isInvisible() const override { return attrs_->isHidden(); }
    bool isExtensionHidden() const override { return attrs_->isExtensionHidden(); }
    FileSize totalSize() const override;
    std::optional<struct timespec> exactLastModifiedTime() const override {
        return timespecOf(attrs_->status.modificationTime);
    }
    std::optional<struct timespec> exactLastAccessedTime() const override { return timespecOf(attrs_->status.accessTime); }

private:
    // Nothing is rounded: 123456789 ns stay as they are, where a QDateTime keeps only
    // milliseconds.
    static struct timespec timespecOf(const struct statx_timestamp& time) { return {time_t(time.tv_sec), long(time.tv_nsec)}; }

    Path file_;
    std::shared_ptr<const ItemAttributes> attrs_;
};

}  // namespace tavrin
