#include "app/commands/CopyItems.h"

#include <unordered_map>

#include "app/OpenPanels.h"
#include "app/PathListText.h"
#include "app/commands/Destinations.h"
#include "platform/Alerts.h"
#include "utilities/Dispatch.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "files/FileSystem.h"

namespace tavrin {

namespace {

using Pairs = std::vector<std::pair<Path, Path>>;

AlertRequest copyingOverItselfAlert() {
    return AlertRequest{
        AlertRequest::Style::warning,
        QStringLiteral("TavrinIcon"),
        Localizable::text("At least one of the items copied would be copying over itself."),
        Localizable::text("You can skip those items and continue copying the rest, or cancel copying all items."),
        {Localizable::text("Continue Copying"), Localizable::text("Cancel")},
    };
}

// The map gives no fixed order, so copies may run in another order than the items were listed.
void copyAll(const Pairs& pairs, const Path& folder) {
    // An item listed twice is copied once.
    std::unordered_map<Path, Path> copies(pairs.begin(), pairs.end());
    Destinations::Failures failures(Destinations::Failures::Operation::copy, folder);
    for (const auto& [source, destination] : copies) {
        // A failed copy is recorded and the loop goes on, so one bad item does not stop the
        // others.
        if (auto error = source.fileSystem()->copy(source, destination)) failures.add(source, destination, *error);
    }
    failures.showAny();
}

// Copying /a/x into /a gives /a/x again, so that item is left out and sets the flag; /b/y becomes
// /a/y and is kept.
void copyInto(const std::vector<Path>& items, const Path& folder) {
    Pairs others;
    bool overItself = false;
    for (const Path& item : items) {
        Path destination = Destinations::inFolder(folder, item);
        if (Destinations::isSameItem(item, destination)) overItself = true;
        else others.emplace_back(item, std::move(destination));
    }
    if (!overItself) {
        copyAll(others, folder);
        return;
    }
    Dispatch::onMain([others, folder] {
        // Zero is the index of "Continue Copying" in the alert's button list, so the two must stay
        // in step.
        if (Alerts::shared()->run(copyingOverItselfAlert()) == 0) {
            Dispatch::inBackground([others, folder] { copyAll(others, folder); });
        }
    });
}

}  // namespace

void CopyItems::execute(const CommandContext& context) const {
    const auto chosen = context.itemsFor(items);
    if (!chosen) return;
    LOG_DEBUG("getting destination for copy operation. files=" + pathListText(*chosen));
    OpenPanels::shared()->chooseDirectory(Localizable::text("Copy to Folder"),
                                          [items = *chosen](const Path& folder) { copyInto(items, folder); });
}

}  // namespace tavrin
