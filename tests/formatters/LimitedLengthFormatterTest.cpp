/*
 * Checks that string cuts text to a number of characters as a reader sees them, while objectValue
 * returns its text uncut.
 */
#include <gtest/gtest.h>

#include "formatters/LimitedLengthFormatter.h"

using namespace tavrin;

TEST(LimitedLengthFormatter, CutsToTheFirstCharactersWithoutSplittingOne) {
    struct Case {
        int maxLength;
        QString text;
        QString expected;
    };
    const QString flag = QString::fromUtf8("🇩🇪");           // one character, four UTF-16 units
    const QString accented = QString::fromUtf8("e\u0301");  // one character, two code points
    // With a limit of 2, three flags keep eight UTF-16 units; a cut counted in units would stop
    // halfway through the first.
    for (const Case& c : {
             Case{3, "abcdef", "abc"},
             Case{6, "abcdef", "abcdef"},
             Case{8, "abc", "abc"},
             Case{2, flag + flag + flag, flag + flag},
             Case{2, accented + "x" + accented, accented + "x"},
             Case{0, "abc", ""},
         })
        EXPECT_EQ(LimitedLengthFormatter(c.maxLength).string(c.text), c.expected) << c.maxLength;
    EXPECT_EQ(LimitedLengthFormatter(2).objectValue("abcdef"), QStringLiteral("abcdef"));
}
