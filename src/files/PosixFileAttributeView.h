#pragma once

#include "models/FilePermissions.h"
#include "files/FileAttributeView.h"

#include <QString>

namespace tavrin {

// Owner, group and the read and write permission bits of an item.
class PosixFileAttributeView : public virtual FileAttributeView {
public:
    // Account names; "????" when the id has no name.
    virtual QString owner() const = 0;
    virtual QString group() const = 0;
    virtual FilePermissions permissions() const = 0;
};

}  // namespace tavrin
