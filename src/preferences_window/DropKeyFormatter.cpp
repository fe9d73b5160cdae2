/*
 * Builds the display text of a key binding in one pass, appending a glyph for each modifier and
 * then the keys.
 */
#include "preferences_window/DropKeyFormatter.h"

#include <QStringList>

#include "utilities/UnicodeText.h"

namespace tavrin::preferences {

namespace {

QString glyph(ModifierKeys member) {
    if (member == ModifierKeys::option) return QStringLiteral("\u2325");
    if (member == ModifierKeys::control) return QStringLiteral("\u2303");
    if (member == ModifierKeys::command) return QStringLiteral("\u2318");
    if (member == ModifierKeys::shift) return QStringLiteral("\u21E7");
    // A member that matches none of the four adds nothing to the text.
    return {};
}

}  // namespace

std::optional<QString> DropKeyFormatter::string(const std::optional<DropKeys>& value) {
    if (!value) return std::nullopt;
    QString text;
    if (value->modifiers) {
        for (ModifierKeys member : *value->modifiers) text += glyph(member);
    }
    if (value->characters) {
        // An absent or empty modifier set leaves the text empty, and the keys then start without a
        // leading space.
        if (!text.isEmpty()) text += QLatin1Char(' ');
        // The key-binding sheet records the space bar as this word.
        if (*value->characters == QLatin1String("space")) {
            // Kept whole, since splitting the word as below would give "s+p+a+c+e".
            text += QLatin1String("space");
        } else {
            QStringList characters = UnicodeText::characters(*value->characters);
            const auto space = std::find(characters.begin(), characters.end(), QStringLiteral(" "));
            if (space != characters.end()) *space = QStringLiteral("space");
            // The keys "AB" become "A+B".
            text += characters.join(QLatin1Char('+'));
        }
    }
    return text;
}

}  // namespace tavrin::preferences
