/*
 * Feeds byte arrays to AppleDouble and checks which named values come out, what survives a rewrite
 * and which damage is refused. The inputs are either built by macLayout or laid out by hand as a
 * 26-byte header followed by 12-byte slots, each holding an id, an offset and a length at 0, 4 and
 * 8. Several tests slice or patch macLayout's result at fixed positions, so a change to that
 * layout means working out those positions again.
 */
#include <gtest/gtest.h>

#include "formats/AppleDouble.h"
#include "support/AppleDoubleLayout.h"

#include <QtEndian>

using namespace tavrin;

namespace {

const std::string finderInfoName = "com.apple.FinderInfo";
const std::string forkName = "com.apple.ResourceFork";

}  // namespace

TEST(AppleDouble, ReadsTheLayoutAMacWrites) {
    // The literal holds no NUL, so all of it reaches the array. The test compares these bytes as
    // they are and does not parse them.
    const QByteArray tags = "bplist00\xA1\x01\x55Red\n6";
    std::string problem;
    const std::optional<AppleDouble> file = AppleDouble::decode(macLayout(tags), &problem);
    ASSERT_TRUE(file) << problem;
    const std::optional<QByteArray> finderInfo = file->value(finderInfoName);
    ASSERT_TRUE(finderInfo);
    EXPECT_EQ(finderInfo->size(), 32);
    EXPECT_EQ(finderInfo->left(8), "TEXTttxt");
    EXPECT_EQ(file->value(appleDoubleTagsName), tags);
    EXPECT_FALSE(file->value(forkName)) << "the placeholder fork is no fork";
    // An entry that gives no value must be absent from the names too, and FinderInfo is listed
    // before the attribute.
    EXPECT_EQ(file->names(), (std::vector<std::string>{finderInfoName, appleDoubleTagsName}));
}

TEST(AppleDouble, WritesWhatItReadsAndKeepsUnknownEntries) {
    // FinderInfo, an entry this program does not know (a comment, entry 4) and a fork.
    struct Part {
        uint32_t id;
        QByteArray bytes;
    };
    const Part parts[] = {{9, QByteArray("TEXTttxt").leftJustified(32, '\0')}, {4, "\x01\x02\x03kept"}, {2, "old fork"}};
    // Room for the header and three slots, 62 bytes; the contents are appended behind them.
    QByteArray bytes(26 + 3 * 12, '\0');
    put32(bytes, 0, 0x00051607);
    put32(bytes, 4, 0x00020000);
    put16(bytes, 24, 3);
    qsizetype slot = 26;
    for (const Part& part : parts) {
        put32(bytes, slot, part.id);
        // The offset is the size before the append below, so the order matters: the parts start at
        // 62, 94 and 101, and the file ends at 109.
        put32(bytes, slot + 4, uint32_t(bytes.size()));
        put32(bytes, slot + 8, uint32_t(part.bytes.size()));
        bytes += part.bytes;
        slot += 12;
    }
    std::string problem;
    std::optional<AppleDouble> file = AppleDouble::decode(bytes, &problem);
    ASSERT_TRUE(file) << problem;
    EXPECT_EQ(file->value(forkName), QByteArray("old fork"));

    // Replaces a fork with a longer one, 10 bytes for 8, so offsets and lengths have to be worked
    // out anew on encoding; the next two calls add attributes to a file that had none.
    file->setValue(forkName, QByteArray("fork bytes"));
    file->setValue("com.apple.metadata:kMDItemFinderComment", QByteArray("a comment"));
    file->setValue(appleDoubleTagsName, QByteArray("new tags"));
    const std::optional<AppleDouble> again = AppleDouble::decode(file->encode(), &problem);
    ASSERT_TRUE(again) << problem;
    EXPECT_EQ(again->value(forkName), QByteArray("fork bytes"));
    EXPECT_EQ(again->value("com.apple.metadata:kMDItemFinderComment"), QByteArray("a comment"));
    EXPECT_EQ(again->value(appleDoubleTagsName), QByteArray("new tags"));
    EXPECT_EQ(again->value(finderInfoName)->left(8), "TEXTttxt");
    // The unknown entry is not reached through a name here, so its bytes are looked for in the
    // encoded file.
    EXPECT_TRUE(again->encode().contains("\x01\x02\x03kept"));

    AppleDouble emptied = *again;
    // The names come from the untouched original while the copy shrinks, so removing values cannot
    // disturb the list being walked.
    for (const std::string& name : again->names()) EXPECT_TRUE(emptied.removeValue(name)) << name;
    EXPECT_FALSE(emptied.isEmpty()) << "the unknown entry is still there";
    EXPECT_TRUE(AppleDouble().isEmpty());
}

TEST(AppleDouble, RewritesFinderInfoInPlaceKeepingEveryOtherByte) {
    const QByteArray original = macLayout("tags");
    const QByteArray finderInfo = QByteArray("APPLaplt").leftJustified(32, '\0');
    const std::optional<QByteArray> rewritten = AppleDouble::withFinderInfoInPlace(original, finderInfo);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->size(), original.size());
    // 0x32 is 50, the header plus two slots, and the 32 bytes of FinderInfo end at 0x52. Together
    // with the two slices below this covers the whole file, so a byte changed elsewhere would
    // show.
    EXPECT_EQ(rewritten->mid(0x32, 32), finderInfo);
    EXPECT_EQ(rewritten->left(0x32), original.left(0x32));
    EXPECT_EQ(rewritten->mid(0x52), original.mid(0x52));
    EXPECT_FALSE(AppleDouble::withFinderInfoInPlace("junk", finderInfo));
}

TEST(AppleDouble, RefusesHostileFiles) {
    const QByteArray good = macLayout("tags");
    // Each change works on a fresh copy of the good file, so a case carries one fault and shows
    // that this fault alone is refused.
    auto with = [&](auto change) {
        QByteArray bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The first slot starts at 26 and the second at 38, so 30 and 42 are their offsets and 34 and
    // 46 their lengths. An offset of 0xFFFFFFF0 plus a length of 16 or more wraps round in 32
    // bits, which a careless bounds check would accept. The attribute header starts at 0x54 with
    // its count at +34; the first attribute follows at 0x78, with its value offset at 0, value
    // length at 4, name length at 10 and name at 11.
    const Case cases[] = {
        {"zero length", QByteArray()},
        {"truncated header", good.left(20)},
        {"truncated table", good.left(40)},
        {"truncated fork", good.left(4000)},
        {"wrong magic", with([](QByteArray& b) { put32(b, 0, 0x00051600); })},
        {"version 1", with([](QByteArray& b) { put32(b, 4, 0x00010000); })},
        {"huge entry count", with([](QByteArray& b) { put16(b, 24, 0xFFFF); })},
        {"offset past the end", with([](QByteArray& b) { put32(b, 42, 0xFFFFFFF0); })},
        {"huge length", with([](QByteArray& b) { put32(b, 46, 0xFFFFFFFF); })},
        {"overlapping entries", with([](QByteArray& b) { put32(b, 42, 0x40); })},
        {"entry inside the header", with([](QByteArray& b) { put32(b, 30, 0x10); })},
        {"same entry twice", with([](QByteArray& b) { put32(b, 38, 9); })},
        {"short FinderInfo", with([](QByteArray& b) { put32(b, 34, 8); })},
        {"huge attribute count", with([](QByteArray& b) { put16(b, 0x54 + 34, 0xFFFF); })},
        {"attribute value past its entry", with([](QByteArray& b) { put32(b, 0x78 + 4, 0x7FFFFFFF); })},
        {"attribute value before its entry", with([](QByteArray& b) { put32(b, 0x78, 0); })},
        {"unterminated name", with([](QByteArray& b) { b[0x78 + 11 + qsizetype(appleDoubleTagsName.size())] = 'x'; })},
        {"empty name", with([](QByteArray& b) { b[0x78 + 10] = 1; })},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the check of
        // the next.
        std::string problem;
        EXPECT_FALSE(AppleDouble::decode(c.bytes, &problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
    }
}
