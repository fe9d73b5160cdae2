/*
 * Fills a FileStatus from a single statx call. The public lookups differ only in the descriptor,
 * name and flags they hand to one shared helper, and a failed call gives none with errno still
 * set.
 */
#include "platform/FileStatus.h"

#include <fcntl.h>

namespace tavrin {

namespace {

std::optional<FileStatus> statusOf(int directoryFd, const char* name, int flags) {
    struct statx raw {};
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    if (statx(directoryFd, name, AT_STATX_SYNC_AS_STAT | flags, mask, &raw) != 0) return std::nullopt;
    FileStatus status;
    status.mode = raw.stx_mode;
    status.uid = raw.stx_uid;
    status.gid = raw.stx_gid;
    status.size = raw.stx_size;
    // statx counts blocks in 512-byte units whatever the file system's own block size: 8 blocks
    // are 4096 bytes.
    status.allocated = raw.stx_blocks * 512;
    // Major number in the high half, minor in the low: 8:1 becomes 0x800000001.
    status.device = (uint64_t(raw.stx_dev_major) << 32) | raw.stx_dev_minor;
    status.inode = raw.stx_ino;
    status.immutable = (raw.stx_attributes_mask & STATX_ATTR_IMMUTABLE) && (raw.stx_attributes & STATX_ATTR_IMMUTABLE);
    // The returned mask tells whether the file system supplied a birth time; without this test a
    // missing one would read as 1970.
    if (raw.stx_mask & STATX_BTIME) status.birthTime = raw.stx_btime;
    status.modificationTime = raw.stx_mtime;
    status.accessTime = raw.stx_atime;
    return status;
}

}  // namespace

std::optional<FileStatus> FileStatus::of(const std::string& path, Follow follow) {
    return of(AT_FDCWD, path.c_str(), follow);
}

std::optional<FileStatus> FileStatus::of(int directoryFd, const char* name, Follow follow) {
    return statusOf(directoryFd, name, follow == Follow::noFinalLink ? AT_SYMLINK_NOFOLLOW : 0);
}

std::optional<FileStatus> FileStatus::ofDescriptor(int fd) { return statusOf(fd, "", AT_EMPTY_PATH); }

}  // namespace tavrin
