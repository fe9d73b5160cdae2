/*
 * Turns the raw modifier bits into the modifier set used by key bindings and into text for the
 * log.
 */
#include "preferences_window/ModifierFlags.h"

#include <QStringList>

#include <array>
#include <utility>

namespace tavrin::preferences {

ModifierKeys ModifierFlags::modifierKeys() const {
    ModifierKeys keys;
    // Each flag is tested by itself, so extra bits such as caps lock don't disturb the result.
    if (contains(command)) keys = keys.united(ModifierKeys::command);
    if (contains(option)) keys = keys.united(ModifierKeys::option);
    if (contains(shift)) keys = keys.united(ModifierKeys::shift);
    if (contains(control)) keys = keys.united(ModifierKeys::control);
    return keys;
}

QString ModifierFlags::description() const {
    static const std::array<std::pair<uint32_t, const char*>, 7> names = {{
        {command, ".command"},
        {control, ".control"},
        {shift, ".shift"},
        {function, ".function"},
        {capsLock, ".capsLock"},
        {option, ".option"},
        {help, ".help"},
    }};
    QStringList set;
    for (const auto& [flag, name] : names) {
        // A raw value of 0x120000 holds bits 20 and 17 and gives "[.command,.shift]"; the keypad
        // bit has no name here and adds nothing.
        if (contains(flag)) set << QLatin1String(name);
    }
    return QLatin1Char('[') + set.join(QLatin1Char(',')) + QLatin1Char(']');
}

}  // namespace tavrin::preferences
