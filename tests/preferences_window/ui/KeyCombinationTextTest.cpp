/*
 * Compares keyCombinationText with QKeySequence for 16 modifier sets and three keys, 48
 * comparisons in all, so the expected text comes from Qt and not from strings kept here.
 */
#include <gtest/gtest.h>

#include <QKeySequence>

#include "preferences_window/KeyCombinationText.h"

using namespace tavrin;
using namespace tavrin::preferences;

// The bindings read as the menus write their shortcuts: Qt's native text, for every set of
// modifiers.
TEST(KeyCombinationText, ReadsAsQtsNativeShortcutText) {
    // 0 is no modifier, 3 is command with option, and 15 is all four.
    for (int raw = 0; raw < 16; ++raw) {
        const ModifierKeys modifiers(raw);
        Qt::KeyboardModifiers held;
        if (modifiers.contains(ModifierKeys::command)) held |= Qt::ControlModifier;
        if (modifiers.contains(ModifierKeys::option)) held |= Qt::AltModifier;
        if (modifiers.contains(ModifierKeys::shift)) held |= Qt::ShiftModifier;
        // The names cross over: command is Qt's Control, and control is Qt's Meta.
        if (modifiers.contains(ModifierKeys::control)) held |= Qt::MetaModifier;
        SCOPED_TRACE(modifiers.description().toStdString());
        for (const auto& [key, code] : {std::pair{"X", Qt::Key_X}, {"space", Qt::Key_Space}, {"7", Qt::Key_7}}) {
            EXPECT_EQ(keyCombinationText(modifiers, {key}),
                      QKeySequence(QKeyCombination(held, code)).toString(QKeySequence::NativeText));
        }
    }
}
