/*
 * Tries the rule on the items in order and stops at the first whose name is not text or is
 * refused, without comparing the new names with each other.
 */
#include "rename/NewNameCheck.h"

#include "platform/Localizable.h"
#include "rename/RenameByRule.h"

namespace tavrin::rename {

std::optional<QString> refusedNewName(const std::vector<Path>& items, const RenamingStrategy& rule) {
    for (const Path& item : items) {
        const std::optional<QString> name = nameAsText(item);
        if (!name) {
            return Localizable::text("\u201C%1\u201D cannot be renamed: its name is not valid text.")
                .arg(item.name());
        }
        const RenameResult result = rule.apply(*name);
        if (result.succeeded()) continue;
        // One arg() call fills both places, so a name that holds "%2" is not itself filled in.
        return Localizable::text("\u201C%1\u201D cannot be given its new name: %2")
            .arg(*name, QString::fromStdString(result.error().message()));
    }
    return std::nullopt;
}

}  // namespace tavrin::rename
