/*
 * Checks that all 256 Mac Roman bytes decode to one character each and encode back unchanged,
 * while a character outside the set gives no bytes.
 */
#include <gtest/gtest.h>

#include "formats/MacRoman.h"

using namespace tavrin;

TEST(MacRoman, DecodesEveryByteAndEncodesItBack) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte) all.append(char(byte));
    const QString text = MacRoman::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.left(128), QString::fromLatin1(all.left(128)));
    EXPECT_EQ(text[0x8E], QChar(0x00E9));
    EXPECT_EQ(text[0xDB], QChar(0x20AC));
    EXPECT_EQ(MacRoman::encode(text), all);
    EXPECT_FALSE(MacRoman::encode(QString::fromUtf8("\xE4\xB8\xAD")).has_value());
}
