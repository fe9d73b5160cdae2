#pragma once

#include "app/OpenPanels.h"

namespace tavrin {

// The commands' open panels, shown by Dialogs.
class DialogPanels : public OpenPanels {
public:
    using OpenPanels::chooseDirectory;
    using OpenPanels::chooseFiles;

    void chooseFiles(const QString& title, bool allowDirectories, bool allowFiles, ItemsChosen callback) override;
    void chooseDirectory(const QString& title, FolderChosen callback) override;
};

}  // namespace tavrin
