/*
 * Runs DropKeyFormatter::string over a table of optional bindings and compares the optional text
 * it gives. No binding gives no text at all, a binding without keys or modifiers gives an empty
 * string, and a missing modifier set reads the same as an empty one.
 */
#include <gtest/gtest.h>

#include "preferences_window/DropKeyFormatter.h"

using namespace tavrin;
using namespace tavrin::preferences;

// Modifiers come first in a fixed order, then the keys one by one, joined with "+". A key is a
// character as the reader sees it: E followed by U+0301 is two code points but one key.
TEST(DropKeyFormatter, ModifiersAndKeysAsLinuxShowsThem) {
    const struct {
        const char* what;
        std::optional<DropKeys> value;
        std::optional<QString> text;
    } cases[] = {
        {"no binding", std::nullopt, std::nullopt},
        {"command and shift with I", DropKeys{"I", ModifierKeys{ModifierKeys::command, ModifierKeys::shift}},
         "Ctrl+Shift+I"},
        {"I with no modifier set", DropKeys{"I", std::nullopt}, "I"},
        {"I with an empty modifier set", DropKeys{"I", ModifierKeys()}, "I"},
        {"command alone", DropKeys{std::nullopt, ModifierKeys::command}, "Ctrl"},
        {"AB with an empty set", DropKeys{"AB", ModifierKeys()}, "A+B"},
        {"the recorded space bar with option", DropKeys{"space", ModifierKeys::option}, "Alt+Space"},
        {"every modifier, in Qt's order", DropKeys{"X", ModifierKeys(15)}, "Meta+Ctrl+Alt+Shift+X"},
        {"a held space among keys: only the first becomes the word", DropKeys{"A  B", ModifierKeys()}, "A+Space+ +B"},
        {"a letter with its accent apart stays one key", DropKeys{QString::fromUtf8("E\u0301Z"), std::nullopt},
         QString::fromUtf8("E\u0301+Z")},
        {"neither keys nor modifiers", DropKeys{std::nullopt, std::nullopt}, ""},
        {"an empty modifier set alone", DropKeys{std::nullopt, ModifierKeys()}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DropKeyFormatter::string(c.value), c.text);
    }
}
