/*
 * Checks the reading of property lists that hold one text or a list of texts, and the writing of
 * one text as binary. An encoded text is decoded back, then damaged in one byte or cut short, and
 * both decoders must refuse each result.
 */
#include "formats/PropertyListText.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

// Takes a copy, so the good bytes stay intact for the next case. Counting starts at 1 for the last
// byte, so 32 - n reaches offset n of the trailer. Its numbers are big-endian, so 0x7F at offset 8
// or 24 makes them huge.
QByteArray withByte(QByteArray bytes, qsizetype fromEnd, char value) {
    bytes[bytes.size() - fromEnd] = value;
    return bytes;
}

TEST(PropertyListText, BinaryRoundTripAndCorruptions) {
    const QString text = QString::fromUtf8("caf\xC3\xA9 \xE2\x9C\x93");
    // The text has six UTF-16 units; the marker 0x6E after the eight-byte header claims fourteen.
    const QByteArray good = *PropertyListText::encodeBinary(text);
    EXPECT_EQ(PropertyListText::decodeText(good), text);
    // The trailer's last 32 bytes: sizes at 6 and 7, then object count, top object, table offset.
    const std::pair<const char*, QByteArray> corruptions[] = {
        {"offset size zero", withByte(good, 32 - 6, 0)},
        {"reference size nine", withByte(good, 32 - 7, 9)},
        {"top object past the count", withByte(good, 32 - 23, 5)},
        {"table past the trailer", withByte(good, 32 - 24, char(0x7F))},
        {"object count huge", withByte(good, 32 - 8, char(0x7F))},
        {"string longer than the bytes", withByte(good, good.size() - 8, char(0x6E))},
        {"trailer only", good.right(32)},
        {"header only", "bplist00"},
    };
    for (const auto& [label, bytes] : corruptions) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(PropertyListText::decodeText(bytes).has_value());
        EXPECT_FALSE(PropertyListText::decodeTextList(bytes).has_value());
    }
}

TEST(PropertyListText, InputThatAbortsTheSystemLibrary) {
    // A UTF-16 string of eleven units, some of them unpaired surrogates, found by fuzzing.
    const QByteArray bytes = QByteArray::fromBase64(
        "YnBsaXN0MDBrAGEAIAA+AAAAAAAAAGUAbgB0ACAA6QgAAAAAAAABAQAAAAAAAAABAAAAAAAAAAAAAAAAAAAAHw==");
    const auto text = PropertyListText::decodeText(bytes);
    ASSERT_TRUE(text.has_value());
    // The size counts UTF-16 units, so each unpaired surrogate must still take one place.
    EXPECT_EQ(text->size(), 11);
}

TEST(PropertyListText, XmlLists) {
    const QByteArray xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>Red\n6</string><integer>1</integer>"
        "<string>Work &amp; play</string></array></plist>";
    // The integer between the texts is left out without failing the list.
    EXPECT_EQ(PropertyListText::decodeTextList(xml), QStringList({"Red\n6", "Work & play"}));
    EXPECT_FALSE(PropertyListText::decodeText(xml).has_value());
    EXPECT_FALSE(PropertyListText::decodeTextList("<plist><array><string>open").has_value());
}

}  // namespace
