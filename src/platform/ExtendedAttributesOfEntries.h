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

private:
    ssize_t readAppleDouble(int folder, const char* name, void* value, size_t size) const;

    std::string macName_;
    std::string userKey_;
    std::string osxKey_;
};

}  // namespace ExtendedAttributes

}  // namespace tavrin
