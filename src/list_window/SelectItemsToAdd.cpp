/*
 * Two commands that open a file panel on the main thread and pass what was chosen to the window's
 * row build queue. The first passes the chosen paths as they are, the second replaces each folder
 * with its entries. Both hold the store weakly, so a waiting panel does not keep it alive.
 */
#include "list_window/SelectItemsToAdd.h"

#include "app/OpenPanels.h"
#include "app/PathListText.h"
#include "files/FileSystem.h"
#include "list_window/AddItems.h"
#include "platform/Log.h"
#include "store/Store.h"
#include "utilities/Dispatch.h"

namespace tavrin::list {

namespace {

void logHandOver(const std::vector<Path>& chosen) {
    LOG_DEBUG(QStringLiteral("passing msg to event loop. message=[") + pathListText(chosen) + QStringLiteral("]"));
}

}  // namespace

// The panel answers on the background queue, possibly after the window has closed: the rows are
// built in the window's queue and reach its store only while it exists.
void SelectItemsToAdd::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    // The queue and the weak store are captured by value because the panel's answer can come after
    // this call has returned and `state` is gone.
    Dispatch::onMain([builds = state.rowBuilds, store = store.weak()] {
        OpenPanels::shared()->chooseFiles(true, true, [builds, store](std::vector<Path> chosen) {
            logHandOver(chosen);
            AddItems::enqueue(builds, store, std::move(chosen));
        });
    });
}

void SelectContainersToAdd::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    Dispatch::onMain([builds = state.rowBuilds, store = store.weak()] {
        OpenPanels::shared()->chooseFiles(true, false, [builds, store](const std::vector<Path>& folders) {
            logHandOver(folders);
            std::vector<Path> entries;
            for (const Path& folder : folders) {
                // A chosen path that is not a directory is skipped, and so is a folder whose
                // listing fails below; the other folders still add theirs.
                if (!folder.fileSystem()->isDirectory(folder)) continue;
                const auto contents = folder.fileSystem()->contentsOf(folder);
                if (contents) entries.insert(entries.end(), contents->begin(), contents->end());
            }
            // Enqueued even when no entries were found.
            AddItems::enqueue(builds, store, std::move(entries));
        });
    });
}

}  // namespace tavrin::list
