#include "preferences_window/DropKeyFormatter.h"

#include <QStringList>

#include "preferences_window/KeyCombinationText.h"
#include "utilities/UnicodeText.h"

namespace tavrin::preferences {

std::optional<QString> DropKeyFormatter::string(const std::optional<DropKeys>& value) {
    if (!value) return std::nullopt;
    QStringList keys;
    if (value->characters) {
        // The key-binding sheet records the space bar as this word.
        if (*value->characters == QLatin1String("space")) {
            keys << QStringLiteral("space");
        } else {
            keys = UnicodeText::characters(*value->characters);
            const auto space = std::find(keys.begin(), keys.end(), QStringLiteral(" "));
            if (space != keys.end()) *space = QStringLiteral("space");
        }
    }
    return keyCombinationText(value->modifiers.value_or(ModifierKeys()), keys);
}

}  // namespace tavrin::preferences
