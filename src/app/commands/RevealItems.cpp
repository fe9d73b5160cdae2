#include "app/commands/RevealItems.h"

#include "platform/Workspace.h"

namespace tavrin {

void RevealItems::execute(const CommandContext& context) const {
    const auto chosen = context.itemsFor(items);
    if (!chosen) return;
    QList<QUrl> urls;
    for (const Path& item : *chosen) urls << item.url();
    Workspace::shared()->reveal(urls);
}

}  // namespace tavrin
