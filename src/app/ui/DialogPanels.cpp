#include "app/ui/DialogPanels.h"

#include "files/ui/Dialogs.h"

namespace tavrin {

void DialogPanels::chooseFiles(bool allowDirectories, bool allowFiles, ItemsChosen callback) {
    Dialogs::chooseFiles(allowDirectories, allowFiles, std::move(callback));
}

void DialogPanels::chooseDirectory(FolderChosen callback) { Dialogs::chooseDirectory(std::move(callback)); }

}  // namespace tavrin
