/*
 * Turns the chosen items into file URLs, asks the workspace to show them in one request, and
 * reports a failure in the log and in an alert.
 */
#include "app/commands/RevealItems.h"

#include "app/CommandFailure.h"
#include "app/PathListText.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "platform/Workspace.h"

namespace tavrin {

void RevealItems::execute(const CommandContext& context) const {
    const auto chosen = context.itemsFor(items);
    if (!chosen) return;
    QList<QUrl> urls;
    for (const Path& item : *chosen) urls << item.url();
    // The callback keeps its own copy of the items, so it needs neither the command nor its
    // context when it runs.
    Workspace::shared()->reveal(urls, [items = *chosen](const std::optional<QString>& error) {
        if (!error) return;
        LOG_ERROR("failed to reveal items. items=" + pathListText(items) + " error=[" + *error + "]");
        std::vector<CommandFailure::Item> failures;
        failures.reserve(items.size());
        // One error covers the whole request, so each item is listed with the same text.
        for (const Path& item : items) failures.push_back({item.name(), *error});
        CommandFailure::show(Localizable::text("Showing the items in the file manager failed."), failures);
    });
}

}  // namespace tavrin
