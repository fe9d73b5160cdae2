/*
 * Walks from the item through its parents until parent() gives none, so /a/b yields b, a and then
 * the root under its volume's name.
 */
#include "list_window/AncestorEntries.h"

namespace tavrin::list {

std::vector<AncestorEntry> ancestorEntries(const Path& item) {
    std::vector<AncestorEntry> entries;
    std::optional<Path> current = item;
    while (current) {
        const QString name = current->name();
        entries.push_back({*current, name == QLatin1String("/") ? current->volume() : name});
        current = current->parent();
    }
    return entries;
}

}  // namespace tavrin::list
