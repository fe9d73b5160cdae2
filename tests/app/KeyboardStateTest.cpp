/*
 * Checks keyboardState against a fake key source: the texts of the held keys are joined in
 * ascending key code order, and the result is nullopt, not an empty string, when no held key gives
 * text.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/KeyboardState.h"
#include "support/FakeKeySource.h"
#include "support/LogCapture.h"

using namespace tavrin;

namespace {

using FakeKeys = FakeKeySource;

TEST(KeyboardState, ConcatenatesHeldKeysInKeyCodeOrder) {
    const struct {
        const char* name;
        // Key code to typed text: empty for a modifier, nullopt for a key with no known text.
        // Codes 54 and 31 held together give "ic", because 31 comes first.
        std::map<int, std::optional<QString>> held;
        std::optional<QString> expected;
    } cases[] = {
        {"nothing held", {}, std::nullopt},
        {"one letter", {{37, "l"}}, "l"},
        {"a modifier adds nothing", {{50, ""}, {58, "m"}}, "m"},
        {"only a modifier", {{50, ""}}, std::nullopt},
        {"key code order", {{54, "c"}, {31, "i"}}, "ic"},
        {"a key that types nothing known", {{12, std::nullopt}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeKeys keys;
        keys.typing = c.held;
        EXPECT_EQ(keyboardState(keys), c.expected);
    }
}

TEST(KeyboardState, LogsEachKeyAndTheResult) {
    FakeKeys keys;
    keys.typing = {{58, "m"}};
    LogCapture log;
    keyboardState(keys);
    EXPECT_TRUE(log.contains("checking char code 0..."));
    // Keys that are not held are logged too.
    EXPECT_TRUE(log.contains("charCode keyState: 57 => false"));
    EXPECT_TRUE(log.contains("charCode keyState: 58 => true"));
    EXPECT_TRUE(log.contains("detected character pressed: m"));
    EXPECT_TRUE(log.contains("current keyboard state: m"));
}

}  // namespace
