/*
 * Renames one item through a batch of one and works out where it went. The outcome tells whether
 * the item moved; the new path is then built from the old parent folder and the rule's result.
 */
#include "info_window/RenameByRule.h"

#include <QFile>

#include <algorithm>

#include "platform/Log.h"
#include "rename/BatchRename.h"

namespace tavrin::info {

std::unordered_map<Path, Path> renameByRule(const Path& item, const rename::RenamingStrategy& rule) {
    const rename::RenameOutcome outcome = rename::BatchRename::renameItems({item}, rule);
    if (!outcome.succeeded()) {
        LOG_ERROR(QStringLiteral("failed to rename item: ") + item.description() + QStringLiteral(". error=") +
                  QString::fromStdString(outcome.error.message()));
        return {};
    }
    const std::optional<Path> folder = item.parent();
    // A rename can succeed without listing the item, as when its name stays the same; the empty
    // map then tells the caller that no path changed.
    if (!folder ||
        std::find(outcome.renamedItems.begin(), outcome.renamedItems.end(), item) == outcome.renamedItems.end())
        return {};
    // The rule gives the same name for the same name: this is the name the item was moved to.
    const rename::RenameResult result = rule.apply(item.name());
    if (!result.succeeded()) return {};
    const bool folderUrl = item.url().path().endsWith(QLatin1Char('/'));
    const Path destination(
        folder->fileSystem(),
        Path::appendingComponent(folder->url(), QFile::encodeName(result.name()).toStdString(), folderUrl));
    return {{item, destination}};
}

}  // namespace tavrin::info
