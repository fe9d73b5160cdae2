/*
 * Renames items on disk by a rule and returns where each renamed item ended up, keyed by the path
 * it was given under. Items go deepest first, so the path of an item still waiting is not changed
 * by the renames before it. When a folder is renamed, the results already recorded inside it are
 * moved along. An item that fails is logged and left out of the map, and the others go on.
 */
#include "list_window/RenameByRule.h"

#include <algorithm>

#include "files/FileSystem.h"
#include "list_window/ItemNames.h"
#include "rename/BatchRename.h"
#include "platform/Log.h"

namespace tavrin::list {

namespace {

void logFailure(const Path& item, const std::error_code& error) {
    LOG_ERROR(QStringLiteral("failed to rename item: ") + item.description() + QStringLiteral(". error=") +
              QString::fromStdString(error.message()));
}

std::ptrdiff_t depthOf(const Path& item) {
    const std::string path = item.posixPath();
    return std::count(path.begin(), path.end(), '/');
}

// Where `item` is once `folder` has moved to `folderNow`, when it lies inside `folder`.
std::optional<Path> insideMovedFolder(const Path& item, const Path& folder, const Path& folderNow) {
    const std::string itemPath = item.posixPath();
    // The closing "/" keeps "/a/bc" from counting as inside "/a/b"; the folder itself does not
    // count either.
    const std::string folderPath = folder.posixPath() + '/';
    if (itemPath.compare(0, folderPath.size(), folderPath) != 0) return std::nullopt;
    // The URL's trailing "/" marks a folder and is carried over, as URLs that differ in it are not
    // equal.
    const bool isFolder = item.url().path().endsWith(QLatin1Char('/'));
    return Path(folderNow.fileSystem(),
                Path::fileUrl(folderNow.posixPath() + '/' + itemPath.substr(folderPath.size()), isFolder));
}

}  // namespace

std::unordered_map<Path, Path> renameByRule(const std::vector<Path>& items, const rename::RenamingStrategy& rule) {
    std::vector<Path> ordered = items;
    // "/a/b/x" has depth 3 and goes before "/a/b" with 2; the other way round, "/a/b/x" would no
    // longer name the item.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Path& a, const Path& b) { return depthOf(a) > depthOf(b); });
    std::unordered_map<Path, Path> moves;
    for (const Path& item : ordered) {
        const std::optional<Path> folder = item.parent();
        if (!folder) continue;
        const std::optional<QString> name = rename::BatchRename::nameAsText(item);
        if (!name) {
            logFailure(item, std::make_error_code(std::errc::illegal_byte_sequence));
            continue;
        }
        const rename::RenameResult result = rule.apply(*name);
        if (!result.succeeded()) {
            logFailure(item, result.error());
            continue;
        }
        // A name the rule leaves as it is causes no move and gets no entry.
        if (result.name() == *name) continue;
        const Path destination = ItemNames::renamed(item, *folder, result.name());
        const MoveResult moved = item.fileSystem()->move(item, destination);
        if (!moved.succeeded()) {
            logFailure(item, moved.error);
            continue;
        }
        // An item renamed before its folder now lies inside the folder's new place.
        for (auto& [from, to] : moves) {
            // With "/a/b/x" recorded as "/a/b/y", renaming "/a/b" to "/a/c" turns that entry into
            // "/a/c/y"; its key stays "/a/b/x".
            if (auto moved = insideMovedFolder(to, item, destination)) to = *moved;
        }
        // Renamed in its folder, it is still the item the row read.
        moves.insert_or_assign(item, destination.holding(item.identity()));
    }
    return moves;
}

}  // namespace tavrin::list
