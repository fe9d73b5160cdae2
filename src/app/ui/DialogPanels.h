#pragma once

#include "app/OpenPanels.h"

namespace tavrin {

// The commands' open panels, shown by Dialogs.
class DialogPanels : public OpenPanels {
public:
    void chooseFiles(bool allowDirectories, bool allowFiles, ItemsChosen callback) override;
    void chooseDirectory(FolderChosen callback) override;
};

}  // namespace tavrin
