/*
 * Derives dates, a single type, content counts and the Finder comment of a path, using the file
 * system the path carries and direct status or attribute reads beside it. Counting starts in
 * countContents and recurses through one helper, with a shared set of folder identities for the
 * branch being walked. Failures are folded into the answers: none, a regular file, or counts that
 * leave out a folder that could not be listed.
 */
#include "files/Files.h"

#include "platform/ExtendedAttributes.h"
#include "platform/FileStatus.h"
#include "formats/PropertyListText.h"
#include "files/FileSystem.h"
#include "files/FullAttributeView.h"

#include <set>
#include <utility>

namespace tavrin {

namespace {

using FolderKey = std::pair<uint64_t, uint64_t>;

// Device and inode together identify a folder whatever path leads to it; an inode number is unique
// only within its device.
std::optional<FolderKey> folderKey(const Path& folder) {
    const auto status = FileStatus::of(folder.posixPath(), FileStatus::Follow::finalLink);
    if (!status) return std::nullopt;
    return FolderKey{status->device, status->inode};
}

// A listed entry is a folder when its URL ends in "/": listings mark folders themselves, not links
// to them, so the count never follows a link.
bool isListedFolder(const Path& entry) { return entry.isListedFolder(); }

ContentCounts count(const Path& folder, bool recursing, std::set<FolderKey>& onTheWayDown) {
    ContentCounts totals;
    const auto entries = folder.fileSystem()->contentsOf(folder);
    if (!entries) return totals;
    for (const Path& entry : *entries) {
        if (!isListedFolder(entry)) {
            ++totals.files;
            continue;
        }
        // Without recursion folders are not even counted: 3 files and 2 folders give 3 and 0.
        if (!recursing) continue;
        ++totals.folders;
        const auto key = folderKey(entry);
        // The folder is already counted at this point, but it is entered only if its identity is
        // known and not yet on this branch, which keeps a cycle from recursing forever.
        if (!key || !onTheWayDown.insert(*key).second) continue;
        const ContentCounts inner = count(entry, true, onTheWayDown);
        // Taken out on the way back up, so the set holds ancestors only and a folder reached
        // through two separate branches is counted in both.
        onTheWayDown.erase(*key);
        totals.files += inner.files;
        totals.folders += inner.folders;
    }
    return totals;
}

}  // namespace

std::optional<FileDates> Files::dates(const Path& path) {
    const auto basic = path.fileSystem()->basicAttributes(path);
    if (!basic) return std::nullopt;
    return FileDates{basic->creationDate(), basic->lastModifiedDate(), basic->lastAccessedDate()};
}

FileType Files::type(const Path& path) {
    const auto view = path.fileSystem()->allAttributes(path);
    if (!view) {
        // A link whose target is missing does not exist for the views, but it is still a link.
        const auto status = FileStatus::of(path.posixPath(), FileStatus::Follow::noFinalLink);
        return status && status->isSymbolicLink() ? FileType::symbolicLink : FileType::regularFile;
    }
    // The narrower answers come first: a package is a folder too and would otherwise be answered
    // as a directory.
    if (view->isAlias()) return FileType::alias;
    if (view->isPackage()) return FileType::package;
    if (view->isSymbolicLink()) return FileType::symbolicLink;
    if (view->isDirectory()) return FileType::directory;
    return FileType::regularFile;
}

std::optional<ContentCounts> Files::countContents(const Path& folder, bool recursing) {
    const auto& fileSystem = folder.fileSystem();
    if (!fileSystem->exists(folder) || !fileSystem->isDirectory(folder)) return std::nullopt;
    std::set<FolderKey> onTheWayDown;
    // The starting folder is an ancestor as well, so a path leading back to it is not entered.
    if (const auto key = folderKey(folder)) onTheWayDown.insert(*key);
    return count(folder, recursing, onTheWayDown);
}

std::optional<QString> Files::comment(const Path& path) {
    const auto bytes = ExtendedAttributes::get(path.posixPath(), ExtendedAttributes::finderComment);
    if (!bytes) return std::nullopt;
    return PropertyListText::decodeText(*bytes);
}

void Files::setComment(const Path& path, const std::optional<QString>& comment) {
    const std::string posixPath = path.posixPath();
    // No comment and a comment that cannot be encoded both leave this empty, and both lead to
    // removal below.
    const auto encoded = comment ? PropertyListText::encodeBinary(*comment) : std::nullopt;
    try {
        if (encoded)
            ExtendedAttributes::set(posixPath, ExtendedAttributes::finderComment, *encoded);
        else
            ExtendedAttributes::remove(posixPath, ExtendedAttributes::finderComment);
    } catch (const std::system_error&) {
        // Neither writing nor removing reports a failure.
    }
}

}  // namespace tavrin
