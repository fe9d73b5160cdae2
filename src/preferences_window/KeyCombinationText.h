#pragma once

#include <QString>
#include <QStringList>

#include "app/ModifierKeys.h"

namespace tavrin::preferences {

// A key combination as Linux shows keys, the way Qt writes a shortcut in its native text: the
// modifiers held, "Meta+Ctrl+Alt+Shift" (control is Meta, command Ctrl, option Alt), then the keys,
// all joined by "+", the recorded space bar as "Space". Modifiers alone end without a "+".
QString keyCombinationText(ModifierKeys modifiers, const QStringList& keys);

}  // namespace tavrin::preferences
