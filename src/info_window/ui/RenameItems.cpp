#include "info_window/ui/RenameItems.h"

#include <QPointer>
#include <QWidget>

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "app/ItemsMoved.h"
#include "platform/Log.h"
#include "rename/RenameByRule.h"
#include "rename/ui/RenameDialog.h"
#include "utilities/Dispatch.h"

namespace tavrin::info {

void RenameItems::execute(const InfoWindowState& state, Store<InfoWindowState>& store) const {
    const std::optional<Path> item = state.displayedPath();
    if (!item) return;
    Store<GlobalState>* global = globalStore != nullptr ? globalStore : &GlobalStore::shared();
    Dispatch::onMain([item = *item, global, window = window, store = store.weak()] {
        QWidget* parent = window.data();
        if (parent == nullptr) {
            LOG_WARNING(QStringLiteral("no window to show the rename sheet on. item=") + item.description());
            return;
        }
        // The dialog is given the item it will rename, so that its preview and count show just that.
        auto* dialog = new rename::RenameDialog({item}, parent, global);
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, global, item, store](int code) {
            global->dispatch(ApplicationEvents::windowClosed(dialog));
            const rename::RenamingStrategyPtr rule = dialog->finalStrategy();
            // The dialog hands the item back only when it is of a kind chosen in it.
            if (code != 1 || !rule || dialog->finalItems().empty()) return;
            Dispatch::inBackground([item, rule, store] {
                const auto renamed = rename::renameByRule({item}, *rule, rename::BatchFailure::skipsTheItem);
                store.dispatch(ItemsMoved(renamed.moves));
            });
        });
        dialog->open();
    });
}

}  // namespace tavrin::info
