#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/ExtendedAttributesVolume.h"

namespace tavrin {

namespace ExtendedAttributes {

// One Mac attribute as the walks read it of entry after entry, by the entry's name in its open
// folder, where the walk has decided once what kind of volume it is on (`volumeAt`): on a volume
// of "user." names the one call of today, on HFS+ the "osx." name, on a volume without attributes
// the entry's "._" file beside it. A server's carriers are not looked for: on the server's own
// volume that would cost a failed call for every entry without the attribute.
class AttributeOfEntries {
public:
    explicit AttributeOfEntries(const std::string& macName);

    // As lgetxattr of the entry `name` in `folder` (AT_FDCWD: `name` is a path), a final link
    // not followed: the value's length (with `size` 0, the length alone), or -1 with errno.
    ssize_t read(VolumeKind kind, int folder, const char* name, void* value, size_t size) const;

    // As `read`, for walks where most entries have no attributes at all: the entry's attribute
    // names are listed first, which costs less than a read by name, and the attribute read only
    // when they hold it (on a volume of "user." names; elsewhere as `read`). Only on a volume
    // known to keep user attributes: one that refuses them may still list none, and its "._"
    // files would go unread.
    ssize_t readIfListed(VolumeKind kind, int folder, const char* name, void* value, size_t size) const;

    // As `read`, of the entry `name` in `folder` that is open as `item`: by its descriptor where
    // the volume keeps attributes on the item itself (with "user." names, an item without
    // attributes then costs one listing of its names, about half of a read by name), by its "._"
    // file beside it otherwise.
    ssize_t readOfOpened(VolumeKind kind, int item, int folder, const char* name, void* value, size_t size) const;

private:
    ssize_t readAppleDouble(int folder, const char* name, void* value, size_t size) const;
    const std::string* keyOn(VolumeKind kind) const;

    std::string macName_;
    std::string userKey_;
    std::string osxKey_;
};

}  // namespace ExtendedAttributes

}  // namespace tavrin
