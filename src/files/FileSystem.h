#pragma once

#include "files/Path.h"

#include <QString>

#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace tavrin {

class AppleAttributeView;
class BasicAttributeView;
class FullAttributeView;
class PosixFileAttributeView;

// The outcome of a move: success, or the platform's error.
struct MoveResult {
    std::error_code error;

    bool succeeded() const { return !error; }
    static MoveResult success() { return {}; }
    static MoveResult failure(std::error_code code) { return {code}; }
};

// The only way the rest of the program touches items on disk (besides icons, the trash, revealing
// and opening items, volumes and standard folders). Nothing is cached: every call asks the disk.
// Every operation may be called on any thread.
//
// How each operation answers a failure (errors are the platform's errno values in the generic
// category; the operations keep the answers their callers were written against):
// - Reading (exists, isDirectory, the four views, volumeName, contentsOf) never throws: what
//   cannot be read gives the empty result (false, null, none). Only contentsOf logs.
// - createFile answers nothing: a failure, an existing item included, is logged as an error.
// - createDirectory throws std::system_error.
// - copy answers none on success, else the error; move answers a MoveResult. Neither throws or
//   logs a failure.
// - The three write-backs throw std::system_error.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The separator of its paths: "/".
    virtual QString separator() const = 0;
    // The path of "/", always on FileSystems::defaultFileSystem().
    virtual Path rootPath() const = 0;
    // Follows a final symbolic link: a dangling link does not exist. False also when the item
    // cannot be reached.
    virtual bool exists(const Path& path) const = 0;
    // An empty file (mode 0666 less the umask). Never replaces an item already there. Nothing
    // is answered; a failure, an item already there included, is logged.
    virtual void createFile(const Path& path) = 0;
    // The folder, with missing parents; a folder already there is no failure. Throws
    // std::system_error with the platform's error (ENOTDIR where a file stands in the way, EACCES,
    // ...).
    virtual void createDirectory(const Path& path) = 0;
    // Follows a final symbolic link; a package is a folder. False when missing or unreadable.
    virtual bool isDirectory(const Path& path) const = 0;
    // The views of an item; null when the item cannot be read.
    virtual std::shared_ptr<const BasicAttributeView> basicAttributes(const Path& path) const = 0;
    virtual std::shared_ptr<const PosixFileAttributeView> posixAttributes(const Path& path) const = 0;
    virtual std::shared_ptr<const AppleAttributeView> finderAttributes(const Path& path) const = 0;
    virtual std::shared_ptr<const FullAttributeView> allAttributes(const Path& path) const = 0;
    // None when the item does not exist or its volume has no name.
    virtual std::optional<QString> volumeName(const Path& path) const = 0;
    // `to` names the new item itself. None on success, else the error: EEXIST when something
    // is at `to` (never replaced), EINVAL for a folder into itself or a folder inside it, EBUSY
    // when an item turned into another (a link, a FIFO) while it was copied, or the error of the
    // step that failed; a failed copy removes what it made. An attribute the
    // destination refuses is no failure (a warning is logged and the copy goes on).
    virtual std::optional<std::error_code> copy(const Path& from, const Path& to) = 0;
    // Success, or the error: EEXIST when something other than the item itself is at `to`
    // (never replaced; on a case-insensitive volume a change of case only renames), EINVAL for a
    // folder into itself or a folder inside it, or the error of the step that failed. Across
    // devices it is a copy (failing as copy does, the source untouched) and then the removal of
    // the source: ENOTSUP when the destination refuses an attribute (the copy is removed again and
    // the source stays whole); EBUSY when a source item changed while
    // it was copied, ENOTEMPTY when a source folder gained an entry (the copy is whole at `to`;
    // what changed or appeared stays at `from`, with the folders holding it).
    virtual MoveResult move(const Path& from, const Path& to) = 0;
    // Write back edited views; throw std::system_error (ENOTSUP for a creation date that
    // cannot be set or Finder flags on a symbolic link, ENOENT for Finder attributes of a missing
    // item, else the failing call's error).
    virtual void updateBasicAttributes(const Path& path, const BasicAttributeView& values) = 0;
    virtual void updatePosixAttributes(const Path& path, const PosixFileAttributeView& values) = 0;
    virtual void updateFinderAttributes(const Path& path, const AppleAttributeView& values) = 0;
    // Every entry (hidden ones too, not "." and ".."), in the order the disk gives them; none
    // when `directory` is not a folder (not logged) or cannot be listed (logged as an error).
    virtual std::optional<std::vector<Path>> contentsOf(const Path& directory) const = 0;
};

}  // namespace tavrin
