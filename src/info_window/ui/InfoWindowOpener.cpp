#include "info_window/ui/InfoWindowOpener.h"

#include "app/PathListText.h"
#include "app/WindowOpeners.h"
#include "files/FileSystem.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/InfoWindow.h"
#include "platform/Alerts.h"
#include "platform/Log.h"
#include "utilities/Dispatch.h"
#include "utilities/ui/WindowPlacement.h"

namespace tavrin::info {

// The window is held by the global state from the moment it announces itself open.
InfoWindow* openInfoWindow(std::vector<Path> items) {
    if (items.empty()) {
        LOG_INFO("no items to show. no info window opened");
        return nullptr;
    }
    // One list of the items, shared by the window's state and the log line.
    const InfoWindowPaths shared(std::move(items));
    auto* window = new InfoWindow();
    window->store().dispatch(Initialized(shared));
    // The text of a search's 100,000 hits is made off the main thread.
    Dispatch::inBackground([shared] { LOG_VERBOSE("showing info window. files=" + pathListText(shared.items())); });
    WindowPlacement::showNew(window);
    return window;
}

void openInfoWindowForFound(std::vector<Path> items) {
    // Whether each item is there is asked off the main thread: a stat can wait on a slow volume.
    Dispatch::inBackground([items = std::move(items)] {
        std::vector<Path> found;
        std::vector<Path> missing;
        for (const Path& item : items) {
            (item.fileSystem() && item.fileSystem()->exists(item) ? found : missing).push_back(item);
        }
        Dispatch::onMain([found = std::move(found), missing = std::move(missing)]() mutable {
            // The window first: the alert waits for the user, the items that are there do not.
            if (!found.empty()) openInfoWindow(std::move(found));
            if (!missing.empty()) {
                LOG_WARNING("items not found. no info window opened for them. files=" + pathListText(missing));
                QStringList lines;
                for (const Path& item : missing) lines << QStringLiteral("\u201C%1\u201D could not be found.").arg(item.name());
                Alerts::shared()->run({AlertRequest::Style::warning, {}, lines.join('\n'), {}, {}});
            }
        });
    });
}

void installInfoWindowOpener() { WindowOpeners::shared().fileInfo = openInfoWindowForFound; }

}  // namespace tavrin::info
