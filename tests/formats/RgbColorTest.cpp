/*
 * Runs a table of colours through hexString and compares the text: components are scaled by 255
 * and rounded, and a single component below 0, above 1 or NaN turns the whole result into #FFFFFF.
 */
#include <gtest/gtest.h>

#include <limits>

#include "formats/RgbColor.h"

using namespace tavrin;

TEST(RgbColor, HexStringRoundsEachComponentAndRejectsWhatIsNotRgb) {
    struct Case {
        RgbColor color;
        const char* hex;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{0, 0, 0}, "#000000"},
        {{1, 1, 1}, "#FFFFFF"},
        {{1, 0x3B / 255.0, 0x30 / 255.0}, "#FF3B30"},
        {{0.5, 0, 0.25}, "#800040"},       // 127.5 and 63.75: halves away from zero
        {{2.5 / 255.0, 0, 0}, "#030000"},  // 2.5 goes up, not to the even 2
        {{1.2, 0, 0}, "#FFFFFF"},
        {{0, -0.1, 0}, "#FFFFFF"},
        {{0, 0, nan}, "#FFFFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(hexString(c.color), c.hex);
}
