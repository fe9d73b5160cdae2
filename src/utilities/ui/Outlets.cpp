/*
 * Reads integer tags from dynamic properties, answering none where a value is missing or does not
 * convert to an int.
 */
#include "utilities/ui/Outlets.h"

#include <QComboBox>

namespace tavrin {

namespace Outlets {

std::optional<int> tag(const QObject* control) {
    if (control == nullptr) return std::nullopt;
    bool ok = false;
    const int value = control->property("tag").toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> itemTag(const QComboBox& popup, int index) {
    if (index < 0 || index >= popup.count()) return std::nullopt;
    const QVariant tags = popup.property("itemTags");
    if (!tags.isValid()) return index;
    const QStringList list = tags.toStringList();
    // The list may be shorter than the pop-up: with "10" and "20", index 1 gives 20 and index 2
    // none.
    if (index >= list.size()) return std::nullopt;
    bool ok = false;
    const int value = list[index].toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace Outlets

}  // namespace tavrin
