#pragma once

#include "files/PosixFileAttributeView.h"

namespace tavrin {

// An editable POSIX view. Writing it back sets only the permissions; owner and group are kept.
class MutablePosixFileAttributes final : public PosixFileAttributeView {
public:
    MutablePosixFileAttributes(QString owner, QString group, FilePermissions permissions)
        : owner_(std::move(owner)), group_(std::move(group)), permissions_(permissions) {}

    QString owner() const override { return owner_; }
    QString group() const override { return group_; }
    FilePermissions permissions() const override { return permissions_; }

    void setOwner(QString owner) { owner_ = std::move(owner); }
    void setGroup(QString group) { group_ = std::move(group); }
    void setPermissions(FilePermissions permissions) { permissions_ = permissions; }

private:
    QString owner_;
    QString group_;
    FilePermissions permissions_;
};

}  // namespace tavrin
