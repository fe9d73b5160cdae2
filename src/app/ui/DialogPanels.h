#pragma once

#include "app/OpenPanels.h"

// The commands' open panels, shown by Dialogs.
class DialogPanels : public OpenPanels {
public:
    void chooseFiles(bool allowDirectories, bool allowFiles, ItemsChosen callback) override;
    void chooseDirectory(FolderChosen callback) override;
};
