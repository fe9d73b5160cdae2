#pragma once

#include "models/FileSize.h"
#include "files/FileAttributeView.h"

#include <QDateTime>

#include <ctime>
#include <optional>

namespace tavrin {

// Dates, kind of item, hidden flags and total size of an item.
class BasicAttributeView : public virtual FileAttributeView {
public:
    virtual std::optional<QDateTime> creationDate() const = 0;
    virtual QDateTime lastModifiedDate() const = 0;
    virtual QDateTime lastAccessedDate() const = 0;
    virtual bool isDirectory() const = 0;
    virtual bool isSymbolicLink() const = 0;
    virtual bool isRegularFile() const = 0;
    // Neither a folder, a symbolic link nor a regular file: sockets, pipes, devices.
    virtual bool isOther() const = 0;
    virtual bool isInvisible() const = 0;
    virtual bool isExtensionHidden() const = 0;
    // Of a folder or package, a walk of its whole tree at each call: run it off the main thread.
    virtual FileSize totalSize() const = 0;
    // The two dates to the nanosecond, as the disk gave them; none for a view that holds only the
    // dates (to the millisecond), or a date set since.
    virtual std::optional<struct timespec> exactLastModifiedTime() const { return std::nullopt; }
    virtual std::optional<struct timespec> exactLastAccessedTime() const { return std::nullopt; }
};

}  // namespace tavrin
