#include "preferences_window/KeyCombinationText.h"

namespace tavrin::preferences {

QString keyCombinationText(ModifierKeys modifiers, const QStringList& keys) {
    QStringList parts;
    // Qt's order of the modifier names in a shortcut's text on Linux.
    if (modifiers.contains(ModifierKeys::control)) parts << QStringLiteral("Meta");
    if (modifiers.contains(ModifierKeys::command)) parts << QStringLiteral("Ctrl");
    if (modifiers.contains(ModifierKeys::option)) parts << QStringLiteral("Alt");
    if (modifiers.contains(ModifierKeys::shift)) parts << QStringLiteral("Shift");
    for (const QString& key : keys) parts << (key == QLatin1String("space") ? QStringLiteral("Space") : key);
    return parts.join(QLatin1Char('+'));
}

}  // namespace tavrin::preferences
