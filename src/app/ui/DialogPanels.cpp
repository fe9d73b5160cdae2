/*
 * Adapts the open-panel interface to Dialogs, which takes the callback ahead of the title;
 * callbacks are moved on and not kept here.
 */
#include "app/ui/DialogPanels.h"

#include "files/ui/Dialogs.h"

namespace tavrin {

void DialogPanels::chooseFiles(const QString& title, bool allowDirectories, bool allowFiles, ItemsChosen callback) {
    Dialogs::chooseFiles(allowDirectories, allowFiles, std::move(callback), title);
}

void DialogPanels::chooseDirectory(const QString& title, FolderChosen callback) {
    Dialogs::chooseDirectory(std::move(callback), title);
}

}  // namespace tavrin
