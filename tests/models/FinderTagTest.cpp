/*
 * Pins down equality and hashing for Color and FinderTag, which must agree for the tags to work as
 * elements of QSet and std::unordered_set.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <unordered_set>

#include "models/FinderTag.h"

using namespace tavrin;

TEST(Color, IsEqualAndHashedByHexAlone) {
    const Color red("#FF3B30", "Red");
    const Color renamed("#FF3B30", "Scarlet");
    // The hex text is compared as written, so a difference in letter case alone makes another
    // colour.
    const Color lowerCase("#ff3b30", "Red");
    EXPECT_EQ(red, renamed);
    EXPECT_EQ(qHash(red), qHash(renamed));
    EXPECT_EQ(std::hash<Color>{}(red), std::hash<Color>{}(renamed));
    EXPECT_NE(red, lowerCase);
}

TEST(FinderTag, SetsTellTagsApartByNameAndColour) {
    const FinderTag red("Red", Color("#FF3B30", "Red"));
    const FinderTag sameHexOtherColourName("Red", Color("#FF3B30", "Other"));
    const FinderTag uncoloured("Red");
    const FinderTag otherName("Work", Color("#FF3B30", "Red"));

    EXPECT_EQ(red, sameHexOtherColourName);
    EXPECT_NE(red, uncoloured);
    EXPECT_NE(red, otherName);

    const QSet<FinderTag> qtSet = {red, sameHexOtherColourName, uncoloured, otherName};
    const std::unordered_set<FinderTag> stdSet = {red, sameHexOtherColourName, uncoloured, otherName};
    // Four tags go in and three remain, because red and sameHexOtherColourName are equal and must
    // also hash alike.
    EXPECT_EQ(qtSet.size(), 3);
    EXPECT_EQ(stdSet.size(), 3u);
    EXPECT_TRUE(qtSet.contains(FinderTag("Red")));
}
