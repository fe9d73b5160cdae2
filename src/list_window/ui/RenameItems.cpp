#include "list_window/ui/RenameItems.h"

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "app/ItemsMoved.h"
#include "rename/RenameByRule.h"
#include "rename/ui/RenameDialog.h"
#include "utilities/Dispatch.h"

namespace tavrin::list {

void RenameItems::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    Store<GlobalState>* global = globalStore != nullptr ? globalStore : &GlobalStore::shared();
    Dispatch::onMain([window = window, items = state.selectedItems(), list = store.weak(), global] {
        // Asked before the dialog is made, since a dialog announces itself open as it loads.
        if (window == nullptr) return;
        auto* dialog = new rename::RenameDialog(items, window, global);
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, list, global](int code) {
            global->dispatch(ApplicationEvents::windowClosed(dialog));
            if (code != 1) return;
            const rename::RenamingStrategyPtr rule = dialog->finalStrategy();
            if (!rule) return;
            // The items the dialog counted and previewed, of the kinds chosen in it.
            Dispatch::inBackground([items = dialog->finalItems(), rule, list] {
                list.dispatch(ItemsMoved(rename::renameByRule(items, *rule, rename::BatchFailure::skipsTheItem).moves));
            });
        });
        dialog->open();
    });
}

}  // namespace tavrin::list
