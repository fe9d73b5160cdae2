#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "files/Path.h"

namespace tavrin {

// The open panels that commands ask for items with. Each panel is shown on the main thread (from
// any caller) and hands the choice to its callback on the background queue; cancelling calls
// nothing. Injected so that commands can be tested without a panel.
class OpenPanels {
public:
    using ItemsChosen = std::function<void(std::vector<Path>)>;
    using FolderChosen = std::function<void(Path)>;

    virtual ~OpenPanels() = default;

    // `title` says what the panel chooses for ("Move to Folder"); empty gives the panel's generic
    // title ("Choose Items", "Choose a Folder").
    virtual void chooseFiles(const QString& title, bool allowDirectories, bool allowFiles, ItemsChosen callback) = 0;
    virtual void chooseDirectory(const QString& title, FolderChosen callback) = 0;

    // The same with the generic title.
    void chooseFiles(bool allowDirectories, bool allowFiles, ItemsChosen callback) {
        chooseFiles(QString(), allowDirectories, allowFiles, std::move(callback));
    }
    void chooseDirectory(FolderChosen callback) { chooseDirectory(QString(), std::move(callback)); }

    // The panels in use; until some are installed, a request is logged and nothing is chosen.
    static std::shared_ptr<OpenPanels> shared();
    static void install(std::shared_ptr<OpenPanels> panels);
};

}  // namespace tavrin
