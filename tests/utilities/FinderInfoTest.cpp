/*
 * Checks that Finder info is padded with zeros to at least 32 bytes, and that editing one field or
 * flag leaves all other bytes alone.
 */
#include <gtest/gtest.h>

#include "utilities/FinderInfo.h"

TEST(FinderInfo, AbsentValueIsZeroAndEditsKeepTheOtherBytes) {
    FinderInfo empty;
    EXPECT_EQ(empty.bytes(), QByteArray(32, '\0'));
    EXPECT_EQ(empty.typeCode(), 0u);

    // A non-zero filler makes any stray write show, and the two bytes beyond 32 must survive too.
    QByteArray original(34, '\x5A');
    original[8] = '\x08';  // stationery (0x0800)
    original[9] = '\x00';
    original[25] = '\x02';
    FinderInfo info(original);
    EXPECT_TRUE(info.has(FinderInfo::isStationery));
    EXPECT_FALSE(info.has(FinderInfo::isInvisible));

    info.setTypeCode(0x54455854);
    info.setCreatorCode(0);
    info.set(FinderInfo::isInvisible, true);
    info.set(FinderInfo::isStationery, false);
    info.set(FinderInfo::extensionHidden, true);
    QByteArray expected = original;
    // The type code is stored high byte first, so 0x54455854 reads as "TEXT". Byte 8 swaps 0x08
    // for 0x40, while byte 25 keeps its 0x02 and gains 0x10, giving 0x12.
    expected.replace(0, 8, QByteArray("TEXT\0\0\0\0", 8));
    expected[8] = '\x40';
    expected[25] = '\x12';
    EXPECT_EQ(info.bytes(), expected);
    EXPECT_TRUE(info.has(FinderInfo::extensionHidden));

    EXPECT_EQ(FinderInfo(QByteArray("\x01\x02", 2)).bytes(), QByteArray("\x01\x02", 2) + QByteArray(30, '\0'));
}
