#pragma once

#include "files/ItemAttributes.h"
#include "files/Path.h"
#include "files/PosixFileAttributeView.h"

#include <memory>

namespace tavrin {

// Owner, group and permissions as they were when the reader was made.
class DefaultPosixAttributes final : public PosixFileAttributeView {
public:
    DefaultPosixAttributes(Path file, std::shared_ptr<const ItemAttributes> attrs);

    QString owner() const override { return owner_; }
    QString group() const override { return group_; }
    FilePermissions permissions() const override;

private:
    Path file_;
    std::shared_ptr<const ItemAttributes> attrs_;
    QString owner_;
    QString group_;
};

}  // namespace tavrin
