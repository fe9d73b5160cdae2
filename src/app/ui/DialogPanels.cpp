#include "app/ui/DialogPanels.h"

#include "utilities/ui/Dialogs.h"

void DialogPanels::chooseFiles(bool allowDirectories, bool allowFiles, ItemsChosen callback) {
    Dialogs::chooseFiles(allowDirectories, allowFiles, [callback = std::move(callback)](const std::vector<Path>& items) {
        callback(items);
    });
}

void DialogPanels::chooseDirectory(FolderChosen callback) {
    Dialogs::chooseDirectory([callback = std::move(callback)](const Path& folder) { callback(folder); });
}
