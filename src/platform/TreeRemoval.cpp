#include "platform/TreeRemoval.h"

#include "platform/ChangeModeAt.h"
#include "platform/DirectoryEntries.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

namespace tavrin {

namespace {

constexpr unsigned statusMask = STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO | MountIdentity::statxMask;
constexpr const char* mountPointLeft = "a mount point, left in place with what it holds";
constexpr const char* changedMeanwhile = "changed while it was being removed, left in place";

bool statusAt(int folder, const char* name, struct statx& status) {
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == 0 ? AT_EMPTY_PATH : 0);
    return ::statx(folder, name, flags, statusMask, &status) == 0;
}

bool isItem(const struct statx& status, const TreeRemoval::Expected& item) {
    return makedev(status.stx_dev_major, status.stx_dev_minor) == item.device && status.stx_ino == item.inode;
}

}  // namespace

bool TreeRemoval::remove(int parent, const std::string& name, const std::string& shownPath,
                         const std::optional<Expected>& expected) {
    struct statx status {};
    if (!statusAt(parent, name.c_str(), status)) {
        if (errno == ENOENT) return true;
        fail(shownPath, lastSystemError().message());
        return false;
    }
    if (expected && !isItem(status, *expected)) {
        fail(shownPath, changedMeanwhile);
        return false;
    }
    // The lookup of a mount point lands on what is mounted there, so its status tells the mount.
    if (!MountIdentity::fromStatx(status).sameMountAs(within_)) {
        fail(shownPath, mountPointLeft);
        return false;
    }
    const Expected found{makedev(status.stx_dev_major, status.stx_dev_minor), ino_t(status.stx_ino)};
    if (S_ISDIR(status.stx_mode)) return removeFolder(parent, name, shownPath, status.stx_uid, status.stx_mode, found);
    if (::unlinkat(parent, name.c_str(), 0) != 0 && errno != ENOENT) {
        fail(shownPath, lastSystemError().message());
        return false;
    }
    return true;
}

bool TreeRemoval::removeFolder(int parent, const std::string& name, const std::string& shownPath, uid_t owner,
                               mode_t mode, const Expected& found) {
    std::error_code error;
    FileDescriptor folder;
    if ((mode & S_IRWXU) != S_IRWXU && owner == ::geteuid()) {
        // A folder its owner made unwritable can still be emptied by its owner. The change goes
        // through a handle of the folder itself, so that a link put in its place is not followed.
        const FileDescriptor handle =
            FileDescriptor::openAt(parent, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW, error);
        struct statx status {};
        if (handle && (!statusAt(handle.get(), "", status) || !isItem(status, found))) {
            fail(shownPath, changedMeanwhile);
            return false;
        }
        if (handle && !(error = changeModeAt(handle.get(), "", (mode & 07777) | S_IRWXU)))
            folder = FileDescriptor::openFolderAt(handle.get(), ".", 0, error);
    } else {
        folder = FileDescriptor::openFolderAt(parent, name.c_str(), O_NOFOLLOW, error);
    }
    // A folder removed meanwhile (another program emptying the same Trash) is gone, not a failure.
    if (error == std::errc::no_such_file_or_directory) return true;
    if (!folder) {
        fail(shownPath, error.message());
        return false;
    }
    struct statx opened {};
    if (!statusAt(folder.get(), "", opened) || !isItem(opened, found)) {
        fail(shownPath, changedMeanwhile);
        return false;
    }
    const std::vector<std::string> children = DirectoryEntries::names(folder.get(), error);
    // The listing of a folder removed while it is read answers ENOENT.
    if (error == std::errc::no_such_file_or_directory) return true;
    if (error) {
        fail(shownPath, error.message());
        return false;
    }
    bool emptied = true;
    for (const std::string& child : children) {
        std::string childPath = shownPath;
        childPath.append("/").append(child);
        if (!remove(folder.get(), child, childPath)) emptied = false;
    }
    // What was left inside has said why; the folder stays with it.
    if (!emptied) return false;
    if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        fail(shownPath, lastSystemError().message());
        return false;
    }
    return true;
}

}  // namespace tavrin
