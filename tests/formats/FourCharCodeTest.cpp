/*
 * Checks the conversion between four-character texts and 32-bit codes, in which each character
 * becomes one Mac Roman byte, first character highest. A text that does not fit gives the question
 * mark code and a warning on standard output.
 */
#include <gtest/gtest.h>

#include "formats/FourCharCode.h"

using namespace tavrin;

namespace {

constexpr uint32_t questionMarks = 0x3F3F3F3F;

std::string warningFor(const std::string& text) {
    // The backslashes keep two question marks and a quote from being read as a trigraph by older
    // language modes; the text still holds four plain question marks.
    return "FourCharCode: Can't initialize with '" + text + "', only printable ASCII allowed. Setting to '?\?\?\?'.\n";
}

}  // namespace

TEST(FourCharCode, MakesCodesFromFourCharacterTexts) {
    struct Case {
        QString text;
        uint32_t code;
        bool warns;
    };
    // The literals are split before "d" because a hex escape would otherwise take it as another
    // digit.
    const Case cases[] = {
        {"abcd", 0x61626364, false},
        {"TEXT", 0x54455854, false},
        {"ab d", 0x61622064, false},
        {QString::fromUtf8("ab\xC3\xA9"
                           "d"),
         0x61628E64, false},  // é is Mac Roman 0x8E
        {"abc", questionMarks, true},
        {"abcde", questionMarks, true},
        {"", questionMarks, true},
        {QString::fromUtf8("ab\xE4\xB8\xAD"
                           "d"),
         questionMarks, true},  // no Mac Roman byte
        {QString::fromUtf8("abc\xF0\x9F\x98\x80"), questionMarks, true},
    };
    for (const Case& c : cases) {
        // Capturing has to start before the call, and quiet cases must print nothing at all.
        testing::internal::CaptureStdout();
        EXPECT_EQ(FourCharCode::fromString(c.text), c.code) << c.text.toStdString();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, c.warns ? warningFor(c.text.toStdString()) : "") << c.text.toStdString();
    }
}

TEST(FourCharCode, TextOfACodeRoundTripsItsBytes) {
    EXPECT_EQ(FourCharCode::string(0x61626364), "abcd");
    EXPECT_FALSE(FourCharCode::string(0).has_value());
    // Covers bytes above 0x7F and leading zero bytes: 0x00000001 must still give four characters,
    // although 0 itself gives none.
    for (const uint32_t code : {0x54455854u, 0x8E8FA5FFu, 0x00000001u, 0xF0DB2020u}) {
        const std::optional<QString> text = FourCharCode::string(code);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->size(), 4);
        EXPECT_EQ(FourCharCode::fromString(*text), code) << std::hex << code;
    }
}
