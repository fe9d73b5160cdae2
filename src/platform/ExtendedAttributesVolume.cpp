#include "platform/ExtendedAttributesVolume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <utility>

namespace tavrin {

namespace ExtendedAttributes {

namespace {

#ifndef STATX_MNT_ID_UNIQUE
constexpr unsigned STATX_MNT_ID_UNIQUE = 0x4000;  // Linux 6.8: ids never reused while running
#endif

constexpr long hfsPlusMagic = 0x482b;
constexpr long apfsMagic = 0x42535041;  // "APSB", the Linux APFS driver
constexpr long exfatMagic = 0x2011BAB0;
constexpr long msdosMagic = 0x4d44;

std::mutex mutex;
// By device and mount: a device number alone is handed again to the next anonymous mount.
std::map<std::pair<uint64_t, uint64_t>, VolumeKind> kinds;

VolumeKind kindOfMagic(long magic) {
    switch (magic) {
    case hfsPlusMagic:
    case apfsMagic: return VolumeKind::osxNames;
    case exfatMagic:
    case msdosMagic: return VolumeKind::noAttributes;
    default: return VolumeKind::userNames;
    }
}

}  // namespace

std::optional<ItemVolume> volumeAt(int folder, const char* name) {
    struct statx status {};
    if (::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_MNT_ID | STATX_MNT_ID_UNIQUE, &status) != 0)
        return std::nullopt;
    ItemVolume volume;
    volume.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    volume.mount = (status.stx_mask & (STATX_MNT_ID | STATX_MNT_ID_UNIQUE)) ? status.stx_mnt_id : 0;
    volume.mode = status.stx_mode;
    volume.uid = status.stx_uid;
    volume.gid = status.stx_gid;
    const auto key = std::make_pair(volume.device, volume.mount);
    {
        const std::lock_guard lock(mutex);
        if (const auto known = kinds.find(key); known != kinds.end()) {
            volume.kind = known->second;
            return volume;
        }
    }
    // The item's own volume: a final link is not followed (an O_PATH descriptor of the link).
    struct statfs system {};
    const int item = ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const bool known = item >= 0 && ::fstatfs(item, &system) == 0;
    if (item >= 0) ::close(item);
    // A volume that cannot say what it is is taken to keep user attributes until it refuses one.
    volume.kind = known ? kindOfMagic(long(system.f_type)) : VolumeKind::userNames;
    const std::lock_guard lock(mutex);
    kinds.emplace(key, volume.kind);
    return volume;
}

std::optional<ItemVolume> volumeOf(const std::string& path) { return volumeAt(AT_FDCWD, path.c_str()); }

bool takesOsxNames(int fd) {
    struct statfs system {};
    return ::fstatfs(fd, &system) == 0 && kindOfMagic(long(system.f_type)) == VolumeKind::osxNames;
}

void noteNoAttributes(const ItemVolume& volume) {
    const std::lock_guard lock(mutex);
    kinds[{volume.device, volume.mount}] = VolumeKind::noAttributes;
}

}  // namespace ExtendedAttributes

}  // namespace tavrin
