#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "files/Path.h"
#include "utilities/ui/OpenPanelOptions.h"

namespace tavrin {

// The open panels that ask the user for items: one file, one folder, or several items. Every panel
// shows hidden files, is not modal, and hands its choice back as paths on the default file system.
// Cancelling, or confirming with nothing chosen, calls nothing. Each is titled with what it chooses
// for, as its caller says ("Move to Folder"), else with what it chooses ("Choose a Folder").
class Dialogs {
public:
    Dialogs() = delete;

    // One file (or folder, with `allowDirectories`); the callback runs on the main thread as the
    // panel closes.
    static void chooseFile(bool allowDirectories, std::function<void(const Path&)> callback, const QString& title = {});

    // One folder; the callback runs on the shared background queue.
    static void chooseDirectory(std::function<void(const Path&)> callback, const QString& title = {});

    // Several items, in the panel's order; the callback runs on the shared background queue.
    static void chooseFiles(bool allowDirectories, bool allowFiles, std::function<void(const std::vector<Path>&)> callback,
                            const QString& title = {});

    // Replaces the real panels (tests do); an empty presenter puts them back.
    static void setPresenter(OpenPanelPresenter presenter);
};

}  // namespace tavrin
