/*
 * Answers questions about an item through the file system its path carries, so a path given to
 * dates or type must have one.
 */
#include "utilities/Files.h"

#include "utilities/FileSystem.h"
#include "utilities/FullAttributeView.h"

std::optional<FileDates> Files::dates(const Path& path) {
    const auto basic = path.fileSystem()->basicAttributes(path);
    if (!basic) return std::nullopt;
    return FileDates{basic->creationDate(), basic->lastModifiedDate(), basic->lastAccessedDate()};
}

FileType Files::type(const Path& path) {
    const auto view = path.fileSystem()->allAttributes(path);
    if (!view) return FileType::regularFile;
    // The order decides when several tests hold: a package that is also a directory answers
    // package. No view at all counts as a regular file.
    if (view->isAlias()) return FileType::alias;
    if (view->isPackage()) return FileType::package;
    if (view->isSymbolicLink()) return FileType::symbolicLink;
    if (view->isDirectory()) return FileType::directory;
    return FileType::regularFile;
}

std::optional<ContentCounts> Files::countContents(const Path&, bool) { return std::nullopt; }

std::optional<QString> Files::comment(const Path&) { return std::nullopt; }

void Files::setComment(const Path&, const std::optional<QString>&) {}
