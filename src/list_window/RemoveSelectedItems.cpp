/*
 * Takes the selected items' rows away by dispatching `ItemsRemovedEvent`, at once or after a
 * background pass that moves the items to the Trash. The background work holds its own copy of the
 * selection and a weak handle to the store. The event it sends names only the items whose move
 * succeeded.
 */
#include "list_window/RemoveSelectedItems.h"

#include "app/PathListText.h"
#include "files/ItemAccess.h"
#include "list_window/ListWindowEvents.h"
#include "platform/HeldItem.h"
#include "platform/Log.h"
#include "platform/Trash.h"
#include "store/Store.h"
#include "utilities/Collections.h"
#include "utilities/Dispatch.h"

namespace tavrin::list {

void RemoveSelectedItems::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    std::vector<Path> items = state.selectedItems();
    if (!trash) {
        store.dispatch(ItemsRemovedEvent(std::move(items), false));
        return;
    }
    Dispatch::inBackground([selected = std::move(items), store = store.weak()] {
        // An item listed twice goes to the Trash once: its second row is no item still to trash.
        const std::vector<Path> items = distinctHashed(selected);
        std::vector<Path> trashed;
        for (const Path& item : items) {
            // Caught per item, so one failure does not keep the rest from the Trash; a throw also
            // skips the `push_back`, which leaves that item's rows in place.
            try {
                const Trash::Trashed moved = Trash::moveToTrash(ItemAccess(item).path());
                trashed.push_back(item);
                LOG_VERBOSE(QStringLiteral("moved to the trash. item=") + item.description() + QStringLiteral(" trashed=") +
                            QString::fromStdString(moved.trashedPath));
            } catch (const std::system_error& error) {
                LOG_ERROR(QStringLiteral("failed to recycle items. item=") + item.description() + QStringLiteral(" error=") +
                          QString::fromLocal8Bit(error.what()));
                if (error.code() == HeldItem::movedOrReplaced()) HeldItem::alertRefusal(item.name());
            }
        }
        // Even an event with no items would clear the selection in the reducer.
        if (trashed.empty()) return;
        // Logged before the dispatch, which moves `trashed` away.
        LOG_DEBUG(QStringLiteral("recycled items successfully. items=") + pathListText(trashed));
        store.dispatch(ItemsRemovedEvent(std::move(trashed), false));
    });
}

}  // namespace tavrin::list
