/*
 * Checks how held keys travel between two processes in a QVariantMap: one test writes them and
 * reads them back, the other reads hand-made maps that break the format.
 */
#include <gtest/gtest.h>

#include "app/HandedKeys.h"

using namespace tavrin;

TEST(HandedKeys, TheKeysCrossTheBusAsTheSenderFoundThem) {
    for (const DropKeys& held : {DropKeys{QString("L"), ModifierKeys()}, DropKeys{std::nullopt, ModifierKeys(3)},
                                 DropKeys{QString("space"), ModifierKeys::shift}}) {
        SCOPED_TRACE(held.description().toStdString());
        EXPECT_EQ(HandedKeys::fromPlatformData(HandedKeys::platformData(held)), held);
    }
    // No modifiers read counts as none held.
    EXPECT_EQ(HandedKeys::fromPlatformData(HandedKeys::platformData(DropKeys{QString("C"), std::nullopt})),
              (DropKeys{QString("C"), ModifierKeys()}));
}

// Platform data comes from any process of the session, or from a desktop that sends none of ours.
TEST(HandedKeys, DataThatIsNotOursReadsAsNoKeysSentOrIsBounded) {
    const QString modifiers = "org.tavrin.Tavrin.modifiers";
    const QString keys = "org.tavrin.Tavrin.keys";
    // An outer nullopt in held means no keys were sent, while a DropKeys with empty fields means
    // they were sent and none were down. Modifiers that are absent or of the wrong type give the
    // first; a bad keys entry loses just the text. 0x7ff3 keeps its low four bits, 0011, which is
    // ModifierKeys(3).
    const struct {
        const char* what;
        QVariantMap data;
        std::optional<DropKeys> held;
    } cases[] = {
        {"a desktop's own data", {{"activation-token", "abc"}}, std::nullopt},
        {"modifiers of another type", {{modifiers, "3"}, {keys, "L"}}, std::nullopt},
        {"modifiers beyond the four keys", {{modifiers, 0x7ff3}}, DropKeys{std::nullopt, ModifierKeys(3)}},
        {"keys of another type", {{modifiers, 0}, {keys, 7}}, DropKeys{std::nullopt, ModifierKeys()}},
        {"empty keys", {{modifiers, 0}, {keys, ""}}, DropKeys{std::nullopt, ModifierKeys()}},
        {"keys too long to be keys held", {{modifiers, 0}, {keys, QString(65, 'L')}}, DropKeys{std::nullopt, ModifierKeys()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HandedKeys::fromPlatformData(c.data), c.held);
    }
}
