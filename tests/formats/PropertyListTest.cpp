/*
 * Decodes property lists in XML and binary form and compares the results with PlistValue trees
 * built by hand. XML inputs are wrapped by xml(), while binary ones are put together object by
 * object with BinaryPlistBuilder, whose bytes() takes the object that becomes the root. Both forms
 * must give equal values, obey the same depth limit and yield no value for malformed input. The
 * last test covers PlistDescription, which the depth test also uses to count nested lists.
 */
#include "formats/PropertyList.h"

#include <gtest/gtest.h>

#include "formats/PlistDescription.h"
#include "support/BinaryPlistBuilder.h"

using namespace tavrin;

namespace {

using Array = PlistValue::Array;
using Dictionary = PlistValue::Dictionary;

PlistValue text(const char* utf8) { return PlistValue(QString::fromUtf8(utf8)); }
// The flag says whether the number is negative; the other field holds its 64 bits.
PlistValue number(uint64_t value) { return PlistValue(PlistValue::Integer{value, false}); }

QByteArray xml(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// `levels` lists inside each other around one text, in either format.
QByteArray nestedXml(int levels) {
    return xml(QByteArray("<array>").repeated(levels) + "<string>x</string>" + QByteArray("</array>").repeated(levels));
}
QByteArray nestedBinary(int levels) {
    BinaryPlistBuilder plist;
    BinaryPlistBuilder::Object inner = plist.ascii("x");
    // Builds from the inside out: each array refers to the one before, and the last one made is
    // the root. With 0 levels the text itself would be the root.
    for (int i = 0; i < levels; ++i) inner = plist.array({inner});
    return plist.bytes(inner);
}

TEST(PropertyList, ReadsEveryKindOfValueInBothFormats) {
    // Base64 data may be broken by a newline: AAEC gives 00 01 02 and /w== gives FF.
    const QByteArray fromXml = xml(
        "<dict><key>name</key><string>Caf\xC3\xA9 &amp; co</string>"
        "<key>n</key><integer>7</integer><key>minus</key><integer>-5</integer>"
        "<key>big</key><integer>18446744073709551615</integer>"
        "<key>list</key><array><true/><false/><real>1.5</real><data>AAEC\n/w==</data>"
        "<date>2001-01-01T00:01:00Z</date><dict/></array></dict>");
    // A date counts seconds from the start of 2001 in UTC, so one minute past midnight is 60.
    // Minus five is stored as its two's complement bits with the negative flag set.
    const PlistValue expected(Dictionary{
        {"name", text("Caf\xC3\xA9 & co")},
        {"n", number(7)},
        {"minus", PlistValue(PlistValue::Integer{uint64_t(-5), true})},
        {"big", number(~uint64_t(0))},
        {"list", PlistValue(Array{PlistValue(true), PlistValue(false), PlistValue(1.5),
                                  PlistValue(QByteArray("\x00\x01\x02\xFF", 4)), PlistValue(PlistValue::Date{60}),
                                  PlistValue(Dictionary{})})},
    });
    EXPECT_EQ(PropertyList::decode(fromXml), expected);

    BinaryPlistBuilder plist;
    // The low half of an integer's marker byte is the power of two of its size: 0x13 has 8 bytes
    // and 0x14 has 16. The explicit lengths are needed where a value holds zero bytes, since a
    // plain literal would stop at the first one.
    const auto minus = plist.raw(QByteArray("\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFB", 9));
    // An 8-byte integer is signed, so 2^64 - 1 needs the 16-byte form with its upper half zero.
    const auto big = plist.raw(QByteArray("\x14\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 17));
    const auto real = plist.raw(QByteArray("\x23\x3F\xF8\0\0\0\0\0\0", 9));
    const auto data = plist.raw(QByteArray("\x44\x00\x01\x02\xFF", 5));
    const auto date = plist.raw(QByteArray("\x33\x40\x4E\0\0\0\0\0\0", 9));
    const auto list = plist.array({plist.boolean(true), plist.boolean(false), real, data, date, plist.dictionary({})});
    const auto top = plist.dictionary({{plist.ascii("name"), plist.utf16(QString::fromUtf8("Caf\xC3\xA9 & co"))},
                                       {plist.ascii("n"), plist.raw(QByteArray("\x10\x07", 2))},
                                       {plist.ascii("minus"), minus},
                                       {plist.ascii("big"), big},
                                       {plist.ascii("list"), list}});
    EXPECT_EQ(PropertyList::decode(plist.bytes(top)), expected);
}

TEST(PropertyList, KeepsTextsAndKeysHoldingU0000Whole) {
    BinaryPlistBuilder plist;
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // The key is stored as UTF-16 and the value as ASCII, so both ways of reading a text must keep
    // the NUL and what follows it.
    const auto top = plist.dictionary({{plist.utf16(withNul), plist.ascii(QByteArray("c\0d", 3))}});
    const auto value = PropertyList::decode(plist.bytes(top));
    ASSERT_TRUE(value.has_value());
    ASSERT_NE(value->find(withNul), nullptr);
    EXPECT_EQ(*value->find(withNul), PlistValue(QString(QStringLiteral("c") + QChar(0) + QStringLiteral("d"))));
}

TEST(PropertyList, RefusesNestingDeeperThanTheLimitAndValuesThatRunAway) {
    // Both builders share one signature, so the same limits are checked for each format.
    for (const auto& [format, nested] :
         {std::pair{"XML", &nestedXml}, std::pair{"binary", &nestedBinary}}) {
        SCOPED_TRACE(format);
        const auto deepest = PropertyList::decode(nested(PlistValue::maximumDepth));
        ASSERT_TRUE(deepest.has_value());
        // Each list prints one opening bracket and the inner text has none, so the count is the
        // number of lists that were decoded.
        EXPECT_EQ(PlistDescription::describe(*deepest).count(u'['), PlistValue::maximumDepth);
        EXPECT_FALSE(PropertyList::decode(nested(PlistValue::maximumDepth + 1)).has_value());
        // Far past the limit, where a reader that recursed without a bound could exhaust the
        // stack.
        EXPECT_FALSE(PropertyList::decode(nested(60000)).has_value());
    }

    BinaryPlistBuilder cycle;
    // Reserving first gives the array a reference before it has contents, which lets it hold
    // itself and nest without end.
    const auto self = cycle.reserve();
    cycle.setArray(self, {self});
    EXPECT_FALSE(PropertyList::decode(cycle.bytes(self)).has_value());

    // Each list holds the next one twice: 2^60 values from a few hundred bytes.
    BinaryPlistBuilder shared;
    auto inner = shared.ascii("x");
    // Each level adds one object but doubles the texts reached: 3 levels give 8, 60 give 2^60.
    // Sharing objects is legal in the format, so the reader must bound the values it expands, not
    // just the objects stored.
    for (int i = 0; i < 60; ++i) inner = shared.array({inner, inner});
    EXPECT_FALSE(PropertyList::decode(shared.bytes(inner)).has_value());
}

TEST(PropertyList, MalformedInputGivesNone) {
    BinaryPlistBuilder keyNotText;
    const auto numberKey = keyNotText.dictionary({{keyNotText.integer(1), keyNotText.ascii("v")}});
    BinaryPlistBuilder danglingReference;
    // Reference 7 points past the end, as the file holds a single object.
    const auto dangling = danglingReference.array({7});
    BinaryPlistBuilder wideInteger;
    // The leading 01 is the highest of 16 bytes, so the number is 2^120 and cannot be cut down to
    // 64 bits without changing it.
    const auto wide = wideInteger.raw(QByteArray("\x14\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 17));
    // The two out-of-range integers lie one step outside what is accepted: 2^64 is one above the
    // largest and -2^63 - 1 one below the smallest.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"not a property list", "not a property list"},
        {"unclosed XML", "<plist><array><string>a</string>"},
        {"two values", xml("<string>a</string><string>b</string>")},
        {"unknown element", xml("<set/>")},
        {"key outside a dictionary", xml("<key>a</key>")},
        {"key without a value", xml("<dict><key>a</key></dict>")},
        {"value without a key", xml("<dict><string>a</string></dict>")},
        {"element inside a text", xml("<string>a<b/></string>")},
        {"integer that is not one", xml("<integer>12abc</integer>")},
        {"integer too large", xml("<integer>18446744073709551616</integer>")},
        {"integer too small", xml("<integer>-9223372036854775809</integer>")},
        {"bad data", xml("<data>@@@</data>")},
        {"bad date", xml("<date>yesterday</date>")},
        {"binary key that is not a text", keyNotText.bytes(numberKey)},
        {"binary reference past the objects", danglingReference.bytes(dangling)},
        {"binary integer wider than 64 bits", wideInteger.bytes(wide)},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(PropertyList::decode(bytes).has_value());
    }
    // The smallest accepted integer has the same 64 bits as +2^63, so only the negative flag tells
    // them apart.
    EXPECT_EQ(PropertyList::decode(xml("<integer>-9223372036854775808</integer>")),
              PlistValue(PlistValue::Integer{uint64_t(1) << 63, true}));
    // A value without the XML declaration or the plist element around it is accepted.
    EXPECT_EQ(PropertyList::decode("<string>bare</string>"), text("bare"));
}

TEST(PlistDescription, PrintsValuesAndStopsAtTheDepthLimit) {
    const PlistValue value(Dictionary{{"n", text("Red")}, {"l", number(6)}, {"list", PlistValue(Array{PlistValue(true)})}, {"empty", PlistValue(Dictionary{})}, {"d", PlistValue(QByteArray("x"))}});
    // Entries print in the order they were given, an empty dictionary as [:] to differ from an
    // empty list, and data without its bytes.
    EXPECT_EQ(PlistDescription::describe(value), "[\"n\": \"Red\", \"l\": 6, \"list\": [true], \"empty\": [:], \"d\": <data>]");

    // A value made by hand, deeper than any decoder gives.
    PlistValue deep = text("x");
    for (int i = 0; i < PlistValue::maximumDepth + 50; ++i) deep = PlistValue(Array{std::move(deep)});
    const QString printed = PlistDescription::describe(deep);
    // Printing must stop at the limit by itself, since this value never passed through a decoder:
    // 50 more lists exist, yet only the permitted number of brackets appears.
    EXPECT_EQ(printed.count(u'['), PlistValue::maximumDepth);
    EXPECT_TRUE(printed.contains("<too deep>"));
}

}  // namespace
