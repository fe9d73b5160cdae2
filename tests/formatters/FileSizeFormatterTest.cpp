/*
 * Checks how byte counts become size text: toSizeRepresentation picks a unit and rounds, and
 * FileSizeFormatter wraps that result with the exact byte count. The expected strings hold
 * separators that depend on the locale, so the fixture sets US English as the default before each
 * test and puts the system locale back afterwards. The last test switches to German itself and
 * relies on the same teardown.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <cstdint>
#include <limits>

#include "formatters/FileSizeFormatter.h"
#include "formatters/SizeRepresentation.h"

using namespace tavrin;

namespace {

class FileSizeText : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

constexpr int64_t KiB = 1024, MiB = KiB * 1024, GiB = MiB * 1024, TiB = GiB * 1024;

}  // namespace

TEST_F(FileSizeText, SizeRepresentationPicksTheUnitAndRoundsHalfUp) {
    struct Case {
        int64_t bytes;
        const char* expected;
    };
    // The unit is picked before rounding: MiB - 1 is 1023.999 in the smaller unit, so it reads
    // "1024 KB" and does not move up to "1 MB". GB is the largest unit used here, so 5 TiB gives
    // 5120 GB, and the 64-bit maximum, 2^63 - 1 over 2^30, rounds to 2^33. These numbers carry no
    // digit grouping.
    for (const Case& c : {
             Case{0, "0 KB"},
             Case{512, "0.5 KB"},
             Case{1023, "1 KB"},
             Case{1152, "1.13 KB"},  // 1.125: half up, not to even
             Case{1536, "1.5 KB"},
             Case{MiB - 1, "1024 KB"},
             Case{MiB, "1 MB"},
             Case{10 * MiB, "10 MB"},
             Case{1236992, "1.18 MB"},
             Case{GiB - 1, "1024 MB"},
             Case{GiB, "1 GB"},
             Case{5 * TiB, "5120 GB"},
             Case{std::numeric_limits<int64_t>::max(), "8589934592 GB"},
         })
        EXPECT_EQ(toSizeRepresentation(c.bytes), QString::fromLatin1(c.expected)) << c.bytes;
}

TEST_F(FileSizeText, FormatterShowsAllocatedSizeAndActualBytesOrOnlyTheBytes) {
    struct Case {
        FileSize size;
        bool actualBytesOnly;
        const char* expected;
    };
    // Each pair is {actual, allocated}: the allocated size gives the rounded part, the actual size
    // the grouped byte count.
    for (const Case& c : {
             Case{{1536, 4096}, false, "4 KB (1,536 bytes used)"},
             Case{{1536, 4096}, true, "1,536 bytes"},
             Case{{1234567, 1236992}, false, "1.18 MB (1,234,567 bytes used)"},
             Case{{0, 0}, false, "0 KB (0 bytes used)"},
             Case{FileSize::Unknown, false, "Unknown File Size"},
             Case{FileSize::Unknown, true, "Unknown File Size"},
         }) {
        FileSizeFormatter formatter;
        formatter.setActualBytesOnly(c.actualBytesOnly);
        EXPECT_EQ(formatter.string(QVariant::fromValue(c.size)), QString::fromLatin1(c.expected))
            << c.size.actual << "/" << c.size.allocated;
    }
}

TEST_F(FileSizeText, AnythingButAFileSizeGivesTheNilReturnValue) {
    FileSizeFormatter formatter;
    EXPECT_EQ(formatter.string(QVariant()), std::nullopt);
    EXPECT_EQ(formatter.string(QVariant(QStringLiteral("1536"))), std::nullopt);
    formatter.setNilReturnValue(QStringLiteral("—"));
    // A plain number is not taken for a file size, even when it could be one.
    EXPECT_EQ(formatter.string(QVariant(qint64(1536))), QStringLiteral("—"));
    EXPECT_EQ(formatter.objectValue(QStringLiteral("edited")).toString(), QStringLiteral("edited"));
}

TEST_F(FileSizeText, FollowsTheLocalesSeparators) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FileSizeFormatter().string(FileSize{1234567, 1536}), QStringLiteral("1,5 KB (1.234.567 bytes used)"));
}
