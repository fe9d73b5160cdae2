/*
 * Renames an item without overwriting another, also where the file system lacks an exclusive
 * rename. rename() first tries the kernel's flag, then a hard link, then a placeholder that
 * reserves the new name. When the target exists but is only another spelling of the source, the
 * item goes through a temporary name instead. The steps reach the system through Calls, whose
 * methods answer 0 or an errno value, and names are resolved against folder descriptors.
 */
#include "platform/RenameWithoutReplacing.h"

#include "platform/DirectoryEntries.h"
#include "platform/FileDescriptor.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace tavrin {

namespace RenameWithoutReplacing {

int Calls::renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to) const {
    return ::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int Calls::renameReplacing(int fromFolder, const char* from, int toFolder, const char* to) const {
    return ::renameat(fromFolder, from, toFolder, to) == 0 ? 0 : errno;
}

int Calls::link(int fromFolder, const char* from, int toFolder, const char* to) const {
    return ::linkat(fromFolder, from, toFolder, to, 0) == 0 ? 0 : errno;
}

int Calls::remove(int folder, const char* name, bool isFolder) const {
    return ::unlinkat(folder, name, isFolder ? AT_REMOVEDIR : 0) == 0 ? 0 : errno;
}

// Creates an empty item only where nothing exists, and reports its identity in `made` so that it
// can be recognized later.
int Calls::makePlaceholder(int folder, const char* name, bool isFolder, struct stat& made) const {
    if (isFolder) {
        if (::mkdirat(folder, name, 0700) != 0) return errno;
        // mkdirat returns no descriptor, so the new folder is looked up by name; a file is asked
        // through its own descriptor.
        return ::fstatat(folder, name, &made, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    }
    std::error_code error;
    const FileDescriptor file =
        FileDescriptor::openAt(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600, error);
    if (!file) return error.value();
    return ::fstat(file.get(), &made) == 0 ? 0 : errno;
}

int Calls::status(int folder, const char* name, struct stat& status) const {
    // An empty name asks about the folder descriptor itself, which isAnotherSpelling uses to
    // compare the two parents.
    const int flags = AT_SYMLINK_NOFOLLOW | (name[0] == 0 ? AT_EMPTY_PATH : 0);
    return ::fstatat(folder, name, &status, flags) == 0 ? 0 : errno;
}

int Calls::lists(int folder, const char* name, bool& listed) const {
    // A listing of its own, so that the caller's descriptor keeps its position.
    std::error_code error;
    const FileDescriptor own = FileDescriptor::openFolderAt(folder, ".", 0, error);
    if (!own) return error.value();
    listed = false;
    DirectoryEntries reader;
    error = reader.forEach(own.get(), [&](const DirectoryEntry& entry) {
        // Compares byte for byte, so a spelling that differs from the stored one does not match,
        // even where a lookup would find the item.
        if (std::strcmp(entry.name, name) == 0) listed = true;
    });
    return error.value();
}

const Calls& Calls::system() {
    static const Calls calls;
    return calls;
}

namespace {

// An inode number is unique only within its device, so both have to match.
bool sameItem(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A link refused for the kind of file system, rather than for this item or place.
bool linksUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// The rename for a file system without RENAME_NOREPLACE.
int renameWithoutTheFlag(const Calls& calls, int fromFolder, const char* from, int toFolder, const char* to,
                         bool isFolder) {
    // Folders cannot be hard-linked, so they go straight to the placeholder.
    if (!isFolder) {
        // A second name is made only where nothing is, just as exclusive as the flag.
        const int linked = calls.link(fromFolder, from, toFolder, to);
        // The item has both names after the link; removing the old one completes the rename.
        if (linked == 0) return calls.remove(fromFolder, from, false);
        // Other errors are final, above all EEXIST, which rename() needs to see.
        if (!linksUnsupported(linked)) return linked;
    }
    struct stat placeholder {};
    // Creating the placeholder fails with EEXIST when the name is taken. Once it succeeds, the
    // replacing rename below has our own empty item to replace. It must be of the source's kind,
    // since a folder cannot replace a file, nor a file a folder.
    if (const int made = calls.makePlaceholder(toFolder, to, isFolder, placeholder)) return made;
    const int renamed = calls.renameReplacing(fromFolder, from, toFolder, to);
    if (renamed != 0) {
        struct stat now {};
        // The placeholder is removed only if the name still leads to it; something else may have
        // taken the name meanwhile.
        if (calls.status(toFolder, to, now) == 0 && sameItem(now, placeholder)) calls.remove(toFolder, to, isFolder);
    }
    return renamed;
}

int renameExclusively(const Calls& calls, int fromFolder, const char* from, int toFolder, const char* to,
                      bool isFolder) {
    const int renamed = calls.renameNoReplace(fromFolder, from, toFolder, to);
    // EINVAL is the kernel's answer when the file system does not support the flag; success and
    // other errors are passed on.
    if (renamed != EINVAL) return renamed;
    return renameWithoutTheFlag(calls, fromFolder, from, toFolder, to, isFolder);
}

// Whether `to`, which exists, is `from` itself under another spelling in the same folder.
bool isAnotherSpelling(const Calls& calls, int fromFolder, const char* from, int toFolder, const char* to,
                       const struct stat& source) {
    struct stat fromParent {};
    struct stat toParent {};
    struct stat target {};
    // Another spelling needs the same parent folder, so the parents are compared before the target
    // is looked at.
    if (calls.status(fromFolder, "", fromParent) != 0 || calls.status(toFolder, "", toParent) != 0 ||
        !sameItem(fromParent, toParent) || calls.status(toFolder, to, target) != 0 || target.st_dev != source.st_dev)
        return false;
    // FUSE file systems without inode numbers of their own give each spelling a number of its own.
    const bool looksSame = target.st_ino == source.st_ino ||
                           (target.st_mode == source.st_mode && target.st_size == source.st_size &&
                            sameTime(target.st_mtim, source.st_mtim) && sameTime(target.st_ctim, source.st_ctim));
    if (!looksSame) return false;
    // A hard link, or another item, is an entry of its own; another spelling is none.
    bool listed = true;
    // On a volume that ignores case, "Readme" is found by status while the listing holds only
    // "readme", so it is the same entry. With a hard link both names are listed, and the answer is
    // false. A listing that fails counts as false too.
    return calls.lists(toFolder, to, listed) == 0 && !listed;
}

std::string temporaryName() {
    uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != ssize_t(sizeof random)) {
        // Without random bytes, the process id in the upper half and a stack address still vary
        // the name; rename attempts handle a collision.
        random = uint64_t(::getpid()) << 32 ^ uint64_t(reinterpret_cast<uintptr_t>(&random));
    }
    // The prefix has 15 characters and the number 16, so with the terminator 32 of the 40 bytes
    // are used.
    char name[40];
    std::snprintf(name, sizeof name, ".tavrin-rename-%016llx", static_cast<unsigned long long>(random));
    return name;
}

// Moving the item away first frees its entry, so the second rename no longer meets the item itself
// under the new spelling.
int renameThroughTemporaryName(const Calls& calls, int folder, const char* from, const char* to, bool isFolder) {
    std::string temporary;
    // Starts as EEXIST to enter the loop. Only a temporary name already in use leads to another
    // attempt, eight at most; other errors end the loop.
    int moved = EEXIST;
    for (int attempt = 0; attempt < 8 && moved == EEXIST; ++attempt) {
        temporary = temporaryName();
        moved = renameExclusively(calls, folder, from, folder, temporary.c_str(), isFolder);
    }
    if (moved != 0) return moved;
    const int renamed = renameExclusively(calls, folder, temporary.c_str(), folder, to, isFolder);
    if (renamed == 0) return 0;
    // The second step failed, so the item gets its old name back. The caller receives the error of
    // that second step whether or not this works; the log line tells where the item is if it does
    // not.
    if (const int back = renameExclusively(calls, folder, temporary.c_str(), folder, from, isFolder)) {
        LOG_ERROR("rename left the item under a temporary name. name=" + std::string(from) + " temporary=" + temporary +
                  " error=" + std::strerror(back));
    }
    return renamed;
}

}  // namespace

std::error_code rename(int fromFolder, const char* from, int toFolder, const char* to, const Calls& calls) {
    struct stat source {};
    if (const int missing = calls.status(fromFolder, from, source)) return {missing, std::generic_category()};
    // The status does not follow a link, so a link to a folder is handled as a file.
    const bool isFolder = S_ISDIR(source.st_mode);
    int renamed = renameExclusively(calls, fromFolder, from, toFolder, to, isFolder);
    // One folder descriptor is enough here, because isAnotherSpelling has found both parents to be
    // the same folder. For any other existing target, EEXIST stays the result.
    if (renamed == EEXIST && isAnotherSpelling(calls, fromFolder, from, toFolder, to, source))
        renamed = renameThroughTemporaryName(calls, fromFolder, from, to, isFolder);
    return renamed == 0 ? std::error_code() : std::error_code(renamed, std::generic_category());
}

}  // namespace RenameWithoutReplacing

}  // namespace tavrin
