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
// Reading never throws: what cannot be read gives the empty result. Every operation may be called
// on any thread.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // 1. "/"
    virtual QString separator() const = 0;
    // 2. The path of "/", always on FileSystems::defaultFileSystem().
    virtual Path rootPath() const = 0;
    // 3. Follows a final symbolic link: a dangling link does not exist.
    virtual bool exists(const Path& path) const = 0;
    // 4. An empty file; whether it worked is not reported.
    virtual void createFile(const Path& path) = 0;
    // 5. With missing parents; throws std::system_error.
    virtual void createDirectory(const Path& path) = 0;
    // 6. Follows a final symbolic link; a package is a folder.
    virtual bool isDirectory(const Path& path) const = 0;
    // 7-10. None when the item cannot be read.
    virtual std::shared_ptr<const BasicAttributeView> basicAttributes(const Path& path) const = 0;
    virtual std::shared_ptr<const PosixFileAttributeView> posixAttributes(const Path& path) const = 0;
    virtual std::shared_ptr<const AppleAttributeView> finderAttributes(const Path& path) const = 0;
    virtual std::shared_ptr<const FullAttributeView> allAttributes(const Path& path) const = 0;
    // 11.
    virtual std::optional<QString> volumeName(const Path& path) const = 0;
    // 12. `to` names the new item itself. Never replaces an existing item: that is an error.
    virtual std::optional<std::error_code> copy(const Path& from, const Path& to) = 0;
    // 13. Never replaces an existing item: that is an error.
    virtual MoveResult move(const Path& from, const Path& to) = 0;
    // 14-16. Write back edited views; throw std::system_error.
    virtual void updateBasicAttributes(const Path& path, const BasicAttributeView& values) = 0;
    virtual void updatePosixAttributes(const Path& path, const PosixFileAttributeView& values) = 0;
    virtual void updateFinderAttributes(const Path& path, const AppleAttributeView& values) = 0;
    // 17. Every entry (hidden ones too, not "." and ".."), in the order the disk gives them; none
    // when `directory` is not a folder or cannot be listed (logged).
    virtual std::optional<std::vector<Path>> contentsOf(const Path& directory) const = 0;
};

}  // namespace tavrin
