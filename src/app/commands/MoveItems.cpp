#include "app/commands/MoveItems.h"

#include <unordered_map>

#include "app/ItemsMoved.h"
#include "app/OpenPanels.h"
#include "app/commands/Destinations.h"
#include "platform/Alerts.h"
#include "utilities/Dispatch.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "files/FileSystem.h"

namespace tavrin {

namespace {

AlertRequest nothingToMoveAlert(const Path& folder) {
    return AlertRequest{
        AlertRequest::Style::informational,
        QStringLiteral("TavrinIcon"),
        Localizable::text("No items needed to be moved to") + QStringLiteral(" \"") + folder.name() + QLatin1Char('"'),
        {},
        {},
    };
}

void moveInto(const std::vector<Path>& items, const Path& folder, const CommandContext::Dispatcher& dispatch) {
    std::unordered_map<Path, Path> moves;
    for (const Path& item : items) {
        Path destination = Destinations::inFolder(folder, item);
        if (!Destinations::isSameItem(item, destination)) moves.emplace(item, std::move(destination));
    }
    if (moves.empty()) {
        Dispatch::onMain([folder] { Alerts::shared()->run(nothingToMoveAlert(folder)); });
        return;
    }
    std::unordered_map<Path, Path> moved;
    Destinations::Failures failures(Destinations::Failures::Operation::move, folder);
    for (const auto& [source, destination] : moves) {
        const MoveResult result = source.fileSystem()->move(source, destination);
        // The item keeps being held where it went, for the windows that show it.
        if (result.succeeded()) moved.emplace(source, destination.held());
        else failures.add(source, destination, result.error);
    }
    if (!moved.empty()) dispatch(std::make_shared<const ItemsMoved>(std::move(moved)));
    failures.showAny();
}

}  // namespace

void MoveItems::execute(const CommandContext& context) const {
    const auto chosen = context.itemsFor(items);
    if (!chosen) return;
    // Only the dispatcher goes along: the rest of the context holds a copy of the performing state
    // (on the global store, every open window controller), which must not outlive this call.
    OpenPanels::shared()->chooseDirectory(
        Localizable::text("Move to Folder"),
        [items = *chosen, dispatch = context.dispatch](const Path& folder) { moveInto(items, folder, dispatch); });
}

}  // namespace tavrin
