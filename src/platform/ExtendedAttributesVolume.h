#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tavrin {

namespace ExtendedAttributes {

// How a volume keeps the Mac's attributes, decided once per mount (by the file system's magic
// number, and by the first user attribute it refuses) and kept for the life of the process.
enum class VolumeKind {
    userNames,     // "user." + name: ext4, xfs, btrfs, tmpfs, and until one is refused, the others
    osxNames,      // "osx." + name: HFS+ and APFS as the Linux drivers show them
    noAttributes,  // exFAT, FAT, and any volume that refused a user attribute: the "._" file
};

struct ItemVolume {
    uint64_t device = 0;
    uint64_t mount = 0;
    VolumeKind kind = VolumeKind::userNames;
    // The item's own status, a final link not followed.
    uint32_t mode = 0;
    uint32_t uid = 0;
    uint32_t gid = 0;
};

// The volume of the item at `path`; none when the item cannot be reached (errno tells why).
std::optional<ItemVolume> volumeOf(const std::string& path);
// The same of the entry `name` in the open folder `folder` (AT_FDCWD: `name` is a path).
std::optional<ItemVolume> volumeAt(int folder, const char* name);

// Whether the open item lies on a volume whose driver shows Mac attributes as "osx." names.
bool takesOsxNames(int fd);

// The volume answered ENOTSUP to a user attribute: from now on its items keep theirs in "._" files.
void noteNoAttributes(const ItemVolume& volume);

}  // namespace ExtendedAttributes

}  // namespace tavrin
