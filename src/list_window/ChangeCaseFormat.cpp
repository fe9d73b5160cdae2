#include "list_window/ChangeCaseFormat.h"

#include "files/FileNameValidation.h"
#include "files/FileSystem.h"
#include "list_window/ItemNames.h"
#include "rename/RenameByRule.h"
#include "list_window/ListWindowEvents.h"
#include "platform/Log.h"
#include "store/Store.h"
#include "utilities/Collections.h"
#include "utilities/Dispatch.h"

namespace tavrin::list {

namespace {

void logFailure(const Path& item, const QString& base, const std::error_code& error) {
    LOG_WARNING(QStringLiteral("failed to change item name: ") + item.description() + QStringLiteral(" -> ") + base +
                QStringLiteral(". error=") + QString::fromStdString(error.message()));
}

}  // namespace

// The moves run on the background queue: on a file system without an atomic no-replace rename a
// folder is moved by copying it, which must not hold up the window.
void ChangeCaseFormat::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    const std::vector<Path> selected = state.selectedItems();
    Dispatch::inBackground([selected, format = caseFormat, store = store.weak()] {
        std::unordered_map<Path, Path> changes;
        // Items already named as the change would name them, and so no failures.
        size_t unchanged = 0;
        const std::vector<Path> items = distinctHashed(selected);
        for (const Path& item : items) {
            const std::optional<Path> folder = item.parent();
            if (!folder) continue;
            const std::optional<QString> name = rename::nameAsText(item);
            if (!name) {
                logFailure(item, item.name(), std::make_error_code(std::errc::illegal_byte_sequence));
                continue;
            }
            const ItemNames::Parts parts = ItemNames::split(*name);
            const QString base = rename::convertCase(parts.base, format);
            const QString newName = parts.extension.isEmpty() ? base : base + QLatin1Char('.') + parts.extension;
            if (const std::error_code invalid = checkFileName(newName)) {
                logFailure(item, base, invalid);
                continue;
            }
            if (newName == *name) {
                ++unchanged;
                continue;
            }
            const Path destination = ItemNames::renamed(item, *folder, newName);
            const MoveResult moved = item.fileSystem()->move(item, destination);
            if (!moved.succeeded()) {
                logFailure(item, base, moved.error);
                continue;
            }
            // Renamed in its folder, it is still the item the row read.
            changes.insert_or_assign(item, destination.holding(item.identity()));
        }
        const bool wasSuccessful = changes.size() + unchanged == items.size();
        store.dispatch(ItemsRenamed(std::move(changes), wasSuccessful));
    });
}

}  // namespace tavrin::list
