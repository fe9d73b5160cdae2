/*
 * Moves the chosen items to the trash one by one in the background, then sends the performing
 * store a single action with the items that went and the first error. An item that fails with a
 * system error is logged and the loop goes on.
 */
#include "app/commands/TrashItems.h"

#include "app/ItemsTrashed.h"
#include "app/PathListText.h"
#include "utilities/Dispatch.h"
#include "platform/HeldItem.h"
#include "platform/Log.h"
#include "platform/Trash.h"
#include "files/FileSystems.h"
#include "files/ItemAccess.h"

namespace tavrin {

void TrashItems::execute(const CommandContext& context) const {
    const auto chosen = context.itemsFor(items);
    if (!chosen) return;
    LOG_INFO("recycling item. items=" + pathListText(*chosen));
    Dispatch::inBackground([items = *chosen, dispatch = context.dispatch] {
        std::vector<Path> trashed;
        std::optional<std::error_code> firstError;
        for (const Path& item : items) {
            try {
                Trash::moveToTrash(ItemAccess(item).path());
                // Reached only when the move did not throw: of three items whose second fails, the
                // first and third are reported.
                trashed.emplace_back(FileSystems::defaultFileSystem(), item.url());
            } catch (const std::system_error& error) {
                LOG_ERROR("failed to move item to the trash. path=" + item.description() + " error=" + error.what());
                if (!firstError) firstError = error.code();
                if (error.code() == HeldItem::movedOrReplaced()) HeldItem::alertRefusal(item.name());
            }
        }
        dispatch(std::make_shared<const ItemsTrashed>(std::move(trashed), firstError));
    });
}

}  // namespace tavrin
