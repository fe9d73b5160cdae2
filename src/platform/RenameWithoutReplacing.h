#pragma once

#include <sys/stat.h>

#include <system_error>

namespace tavrin {

// Renaming relative to open folders without ever replacing what is at the destination, on every
// file system. renameat2(RENAME_NOREPLACE) where the file system takes the flag; where it does
// not (EINVAL, as FUSE file systems without rename2 answer), a file gets a hard link under the
// new name before its old name goes, and where that is refused too (exFAT has no links), a
// placeholder is made exclusively at the destination (O_EXCL, mkdirat) and the rename replaces
// that placeholder, so that only an item made for the purpose is ever replaced.
//
// On a case-insensitive volume (exFAT and FAT, as Macs and Linux machines share them on USB disks)
// the destination of a change of case only, "Photo.jpg" to "photo.jpg", is the source itself, and
// a rename that never replaces refuses it ("File exists"). When the destination in the same folder
// turns out to be the source under another spelling (the same inode, or, where a FUSE file system
// numbers each spelling apart, the same kind, mode, size and times, while the folder lists no entry
// of the new spelling), the item goes through a unique temporary name in that folder. Every other
// destination that exists keeps the refusal.
namespace RenameWithoutReplacing {

// The system calls a rename is made of, each answering 0 or the errno of its failure; tests put
// a file system of their own here. `name` "" stands for the folder itself.
class Calls {
public:
    virtual ~Calls() = default;
    virtual int renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to) const;
    virtual int renameReplacing(int fromFolder, const char* from, int toFolder, const char* to) const;
    virtual int link(int fromFolder, const char* from, int toFolder, const char* to) const;
    virtual int remove(int folder, const char* name, bool isFolder) const;
    // An empty file (mode 0600) or folder (0700) made only where nothing is; `made` is its status.
    virtual int makePlaceholder(int folder, const char* name, bool isFolder, struct stat& made) const;
    // lstat of the entry, or of the folder itself.
    virtual int status(int folder, const char* name, struct stat& status) const;
    // Whether the folder lists an entry spelt exactly `name`.
    virtual int lists(int folder, const char* name, bool& listed) const;

    static const Calls& system();
};

// Moves `from` in the open folder `fromFolder` to `to` in `toFolder`. EEXIST when something other
// than the item itself is at the destination; EXDEV when the two lie on different mounts (the
// caller copies instead); else the error of the call that failed.
std::error_code rename(int fromFolder, const char* from, int toFolder, const char* to,
                       const Calls& calls = Calls::system());

}  // namespace RenameWithoutReplacing

}  // namespace tavrin
