#include "rename/RenameByRule.h"

#include <QFile>

#include <algorithm>
#include <unordered_set>

#include "files/FileSystem.h"
#include "platform/Log.h"

namespace tavrin::rename {

namespace {

struct PlannedMove {
    Path from;
    Path to;
};

void logFailure(const Path& item, const std::error_code& error) {
    LOG_ERROR(QStringLiteral("failed to rename item: ") + item.description() + QStringLiteral(". error=") +
              QString::fromStdString(error.message()));
}

std::ptrdiff_t depthOf(const Path& item) {
    const std::string path = item.posixPath();
    return std::count(path.begin(), path.end(), '/');
}

// Deeper items first; items of one depth keep their order.
template <class T, class PathOf>
void deeperFirst(std::vector<T>& items, PathOf pathOf) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return depthOf(pathOf(a)) > depthOf(pathOf(b)); });
}

// The first move, made in order, whose new name is not free of the batch's own items: the new
// name of an earlier move, or the name of an item still there (unchanged, or not yet moved). Two
// items given one name, or a swap, would otherwise fail only part way through.
const PlannedMove* firstMoveOntoTheBatch(const std::vector<Path>& items, const std::vector<PlannedMove>& moves) {
    std::unordered_set<std::string> taken;
    for (const Path& item : items) taken.insert(item.posixPath());
    for (const PlannedMove& move : moves) {
        if (!taken.insert(move.to.posixPath()).second) return &move;
        taken.erase(move.from.posixPath());
    }
    return nullptr;
}

// Where `item` is once `folder` has moved to `folderNow`, when it lies inside `folder`.
std::optional<Path> insideMovedFolder(const Path& item, const Path& folder, const Path& folderNow) {
    const std::string itemPath = item.posixPath();
    const std::string folderPath = folder.posixPath() + '/';
    if (itemPath.compare(0, folderPath.size(), folderPath) != 0) return std::nullopt;
    return Path(folderNow.fileSystem(), folderNow.posixPath() + '/' + itemPath.substr(folderPath.size()),
                item.isListedFolder());
}

// The move the rule makes of `item`: none for a name it leaves as it is; a failure stops a
// batch that stops, and is logged and skipped in one that goes on.
struct Planned {
    std::optional<PlannedMove> move;
    std::optional<RenameOutcome> failure;
};

Planned plan(const Path& item, const RenamingStrategy& rule, BatchFailure onFailure) {
    const bool stops = onFailure == BatchFailure::stopsTheBatch;
    const auto failed = [&](std::error_code error) -> Planned {
        if (stops) return {std::nullopt, RenameOutcome::failure(error, {}, item)};
        logFailure(item, error);
        return {};
    };
    const std::optional<QString> name = nameAsText(item);
    if (!name) return failed(std::make_error_code(std::errc::illegal_byte_sequence));
    const std::optional<Path> folder = item.parent();
    if (!folder) {
        if (stops) return {std::nullopt, RenameOutcome::failure(std::make_error_code(std::errc::device_or_resource_busy), {}, item)};
        return {};
    }
    const RenameResult result = rule.apply(*name);
    if (!result.succeeded()) return failed(result.error());
    if (result.name() == *name) return {};
    return {PlannedMove{item, renamedInFolder(item, *folder, result.name())}, std::nullopt};
}

}  // namespace

std::optional<QString> nameAsText(const Path& item) {
    const QString name = item.name();
    const std::string posix = item.posixPath();
    const QByteArray bytes = QFile::encodeName(name);
    const std::string_view ending(bytes.constData(), size_t(bytes.size()));
    if (posix.size() < ending.size() || posix.compare(posix.size() - ending.size(), ending.size(), ending) != 0) {
        return std::nullopt;
    }
    return name;
}

Path renamedInFolder(const Path& item, const Path& folder, const QString& name) {
    return folder.child(QFile::encodeName(name).toStdString(), item.isListedFolder());
}

RenameOutcome renameByRule(const std::vector<Path>& items, const RenamingStrategy& rule, BatchFailure onFailure) {
    const bool stops = onFailure == BatchFailure::stopsTheBatch;
    // A batch that goes on meets its items deepest first, so what it logs comes in the order it moves.
    std::vector<Path> ordered = items;
    if (!stops) deeperFirst(ordered, [](const Path& item) -> const Path& { return item; });
    std::vector<PlannedMove> moves;
    for (const Path& item : ordered) {
        Planned planned = plan(item, rule, onFailure);
        if (planned.failure) return std::move(*planned.failure);
        if (planned.move) moves.push_back(std::move(*planned.move));
    }
    deeperFirst(moves, [](const PlannedMove& move) -> const Path& { return move.from; });
    if (stops) {
        if (const PlannedMove* clash = firstMoveOntoTheBatch(items, moves))
            return RenameOutcome::failure(std::make_error_code(std::errc::file_exists), {}, clash->from, clash->to.name());
    }

    RenameOutcome outcome = RenameOutcome::success();
    for (const PlannedMove& move : moves) {
        const MoveResult result = move.from.fileSystem()->move(move.from, move.to);
        if (!result.succeeded()) {
            if (!stops) {
                logFailure(move.from, result.error);
                continue;
            }
            outcome.error = result.error;
            outcome.failedItem = move.from;
            outcome.failedName = move.to.name();
            return outcome;
        }
        // An item renamed before its folder now lies inside the folder's new place.
        for (auto& [from, to] : outcome.moves) {
            if (auto inside = insideMovedFolder(to, move.from, move.to)) to = *inside;
        }
        // Renamed in its folder, it is still the item read.
        outcome.moves.insert_or_assign(move.from, move.to.holding(move.from.identity()));
        outcome.renamedItems.push_back(move.from);
    }
    return outcome;
}

}  // namespace tavrin::rename
