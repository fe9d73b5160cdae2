#include "rename/BatchRename.h"

#include <QFile>

#include <algorithm>
#include <unordered_set>

#include "files/FileSystem.h"

namespace tavrin::rename {

namespace BatchRename {
namespace {

struct PlannedMove {
    Path from;
    Path to;
};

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

RenameOutcome renameItems(const std::vector<Path>& items, const RenamingStrategy& rule) {
    std::vector<PlannedMove> moves;
    for (const Path& item : items) {
        const std::optional<QString> name = nameAsText(item);
        if (!name) return RenameOutcome::failure(std::make_error_code(std::errc::illegal_byte_sequence), {}, item);
        const std::optional<Path> folder = item.parent();
        if (!folder) return RenameOutcome::failure(std::make_error_code(std::errc::device_or_resource_busy), {}, item);
        const RenameResult result = rule.apply(*name);
        if (!result.succeeded()) return RenameOutcome::failure(result.error(), {}, item);
        if (result.name() == *name) continue;
        const std::string newName = QFile::encodeName(result.name()).toStdString();
        moves.push_back({item, Path(item.fileSystem(), Path::appendingComponent(folder->url(), newName))});
    }

    // Deeper items first: renaming a folder before an item inside it would leave that item's path
    // pointing nowhere. Items of one folder keep their order.
    const auto depth = [](const PlannedMove& move) {
        const std::string path = move.from.posixPath();
        return std::count(path.begin(), path.end(), '/');
    };
    std::stable_sort(moves.begin(), moves.end(),
                     [&depth](const PlannedMove& a, const PlannedMove& b) { return depth(a) > depth(b); });
    if (const PlannedMove* clash = firstMoveOntoTheBatch(items, moves))
        return RenameOutcome::failure(std::make_error_code(std::errc::file_exists), {}, clash->from, clash->to.name());

    std::vector<Path> renamed;
    for (const PlannedMove& move : moves) {
        const MoveResult result = move.from.fileSystem()->move(move.from, move.to);
        if (!result.succeeded()) return RenameOutcome::failure(result.error, std::move(renamed), move.from, move.to.name());
        renamed.push_back(move.from);
    }
    return RenameOutcome::success(std::move(renamed));
}

}  // namespace BatchRename

}  // namespace tavrin::rename
