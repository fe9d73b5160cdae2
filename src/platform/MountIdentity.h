#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace tavrin {

// Where an item lives: its device and, where the kernel tells it (statx's STATX_MNT_ID, Linux 5.8
// on), its mount. A bind mount of a folder of the same file system shares the device number of
// its surroundings, so only the mount id tells that going into it leaves the mount; without the
// id, the device alone decides.
struct MountIdentity {
    dev_t device = 0;
    std::optional<uint64_t> mount;

    bool sameMountAs(const MountIdentity& other) const {
        if (device != other.device) return false;
        return !mount || !other.mount || *mount == *other.mount;
    }

    // The mask to add to a statx call whose answer `fromStatx` reads.
    static constexpr unsigned statxMask = STATX_MNT_ID;

    static MountIdentity fromStatx(const struct statx& status) {
        MountIdentity identity;
        identity.device = makedev(status.stx_dev_major, status.stx_dev_minor);
        if (status.stx_mask & STATX_MNT_ID) identity.mount = status.stx_mnt_id;
        return identity;
    }

    // Of `name` in `folder`, a final link not followed; of `folder` itself when `name` is "".
    // None when it cannot be reached.
    static std::optional<MountIdentity> at(int folder, const char* name) {
        struct statx status {};
        const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == 0 ? AT_EMPTY_PATH : 0);
        if (::statx(folder, name, flags, STATX_INO | statxMask, &status) != 0) return std::nullopt;
        return fromStatx(status);
    }
};

}  // namespace tavrin
