/*
 * Checks the resource fork reader against forks built in memory, both intact and damaged.
 * ResourceForkBuilder lays out a fork, readerOf wraps it in a loader, and lookups by type, name
 * and version are compared with what was put in. The reader asks its loader for the bytes again at
 * each lookup, so a test can change them under an existing reader. The last test does the same
 * through a real file's extended attribute.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ExtendedAttributes.h"
#include "support/TempDir.h"
#include "formats/ByteIntegers.h"
#include "files/FileSystem.h"
#include "support/PathOf.h"
#include "files/HfsResourceFork.h"
#include "files/ResourceForkBuilder.h"
#include "files/ResourceForkOfView.h"

using namespace tavrin;

namespace {

using Builder = ResourceForkBuilder;

// Six fixed bytes, then two texts, each behind a length byte: "1.0" and "1.0 long" give 6 + 1 + 3
// + 1 + 8 = 19 bytes. The single length byte limits each text to 255 bytes.
QByteArray versPayload(const QByteArray& shortVersion, const QByteArray& longVersion) {
    QByteArray payload("\x01\x23\x80\x00\x00\x00", 6);
    payload.append(char(shortVersion.size())).append(shortVersion);
    payload.append(char(longVersion.size())).append(longVersion);
    return payload;
}

// "vers" twice (the first named), one "CEKI", a type whose code is not UTF-8, and three "STR#"
// resources last, one of them purgeable and one named in Mac Roman.
QByteArray sampleFork() {
    // The damaged forks below rely on this order: the first payload added lies at the start of the
    // data, and the name "Other" ends the fork. The literal is split after \xFE because a and b
    // would otherwise be read as more hex digits of the escape.
    return Builder()
        .add({"vers", 1, QByteArray("Main"), versPayload("2.1.3", "2.1.3, Example Corp")})
        .add({"CEKI", 128, std::nullopt, "an old comment"})
        .add({"vers", 2, std::nullopt, versPayload("1.0", "1.0 long")})
        .add({QByteArray("\xFF\xFE"
                         "ab",
                         4),
              5, std::nullopt, "hidden"})
        .add({"STR#", 10, std::nullopt, "first"})
        .add({"STR#", 11, QByteArray("Caf\x8E"), "second", 0x20})
        .add({"STR#", 12, QByteArray("Other"), "third"})
        .build();
}

// The loader keeps its own copy of the bytes, so the reader still works when a temporary was
// passed in.
HfsResourceFork readerOf(const QByteArray& fork) {
    return HfsResourceFork([fork] { return std::optional<QByteArray>(fork); });
}

}  // namespace

TEST(ByteIntegers, ReadsTheFirstBytesInEitherOrder) {
    const QByteArray bytes("\xFF\xFE\x01\x02\x09", 5);
    // With true the high byte comes first: FF FE is 0xFFFE, or -2 as a signed number. Bytes past
    // the width asked for are ignored, while too few give no value.
    EXPECT_EQ(ByteIntegers::int16(bytes, true), int16_t(0xFFFE));
    EXPECT_EQ(ByteIntegers::int32(bytes, true), int32_t(0xFFFE0102));
    EXPECT_EQ(ByteIntegers::int16(QByteArray("\x01\x02", 2), false), int16_t(0x0201));  // little-endian host
    EXPECT_FALSE(ByteIntegers::int16(QByteArray("\x01", 1), true).has_value());
    EXPECT_FALSE(ByteIntegers::int32(QByteArray("\x01\x02\x03", 3), true).has_value());
}

TEST(HfsResourceFork, FindsTheResourcesOfEachTypeInOrder) {
    HfsResourceFork fork = readerOf(sampleFork());
    ASSERT_TRUE(fork.header().has_value());
    EXPECT_EQ(fork.header()->dataOffset, Builder::dataOffset);

    EXPECT_EQ(fork.resources("STR#"), QList<QByteArray>({"first", "second", "third"}));
    EXPECT_EQ(fork.resources("CEKI"), QList<QByteArray>({"an old comment"}));
    EXPECT_EQ(fork.resources("vers").size(), 2);
    EXPECT_TRUE(fork.resources("VERS").isEmpty());
    EXPECT_TRUE(fork.resources("none").isEmpty());
    EXPECT_TRUE(fork.resources(QString::fromLatin1("\xFF\xFE"
                                                   "ab"))
                    .isEmpty());
    EXPECT_EQ(fork.version(), "2.1.3");
}

TEST(HfsResourceFork, FiltersByNameWhenOneIsGiven) {
    HfsResourceFork fork = readerOf(sampleFork());
    // The stored name has the Mac Roman byte 8E for é, so it must be decoded before it can match
    // the Unicode name.
    EXPECT_EQ(fork.resources("STR#", QString::fromUtf8("Caf\xC3\xA9")), QList<QByteArray>({"second"}));
    EXPECT_EQ(fork.resources("vers", "Main"), QList<QByteArray>({versPayload("2.1.3", "2.1.3, Example Corp")}));
    EXPECT_TRUE(fork.resources("STR#", "first").isEmpty());
    EXPECT_TRUE(fork.resources("STR#", "").isEmpty());
}

TEST(HfsResourceFork, WithoutVersHasNoVersion) {
    HfsResourceFork fork = readerOf(Builder().add({"CEKI", 1, std::nullopt, "comment"}).build());
    EXPECT_FALSE(fork.version().has_value());
    EXPECT_TRUE(fork.resources("vers").isEmpty());
}

TEST(HfsResourceFork, CallsTheLoaderOncePerLookupAndFollowsChangedBytes) {
    const QByteArray first = sampleFork();
    // A different layout: the old offsets would point into the wrong places of these bytes.
    const QByteArray second = Builder()
                                  .add({"ABCD", 1, std::nullopt, QByteArray(40, 'x')})
                                  .add({"vers", 3, std::nullopt, versPayload("9.9", "")})
                                  .add({"STR#", 4, std::nullopt, "replaced"})
                                  .build();
    int calls = 0;
    QByteArray current = first;
    HfsResourceFork fork([&] {
        ++calls;
        return std::optional<QByteArray>(current);
    });
    // Construction loads once and each lookup once more: 1, then 2 and 3, and 5 after two further
    // lookups. version() costs a single load although it also has to find the "vers" resources.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fork.resources("STR#").size(), 3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fork.version(), "2.1.3");
    EXPECT_EQ(calls, 3);

    // The loader holds current by reference, so this assignment reaches the existing reader.
    current = second;
    EXPECT_EQ(fork.resources("STR#"), QList<QByteArray>({"replaced"}));
    EXPECT_EQ(fork.version(), "9.9");
    EXPECT_EQ(calls, 5);
}

TEST(HfsResourceFork, MalformedForksGiveEmptyResults) {
    const QByteArray good = sampleFork();
    const qsizetype map = Builder::mapOffset(good);
    const qsizetype typeList = map + Builder::typeListOffset;
    // The first type ("vers") entry starts at byte 2 of the type list; its reference list follows
    // the four type entries.
    const qsizetype versEntry = typeList + 2;
    // Two bytes of type count and four entries of 8 bytes put this 34 bytes into the type list.
    // "vers" is the first type, so its references come first.
    const qsizetype versReferences = typeList + 2 + 8 * 4;
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
        qsizetype versPayloads;
        // For the last case, the short version's length byte follows the payload's 4-byte length
        // and the 6 fixed bytes, at dataOffset + 10. Set to 240, it exceeds the 25 bytes left of
        // the 32-byte payload.
        std::optional<QString> version;
        // "Other" is 5 letters behind a length byte, so that byte lies 6 from the end of the fork;
        // set to 240, it runs past the end.
        qsizetype namedStrPayloads;  // "STR#" named "Other", the last name of the list
    };
    // What is lost depends on where the damage lies. A bad header or map gives nothing at all. A
    // bad "vers" entry loses that type, but "Other" is still found. A bad length or offset for the
    // first payload drops only that one, and the version comes from the second, "1.0". A bad name
    // hides its resource from the lookup by name. A version text that overruns its payload gives
    // no version, without falling back to the second resource.
    const Case cases[] = {
        {"intact", [](QByteArray&) {}, 2, "2.1.3", 1},
        {"empty", [](QByteArray& f) { f.clear(); }, 0, std::nullopt, 0},
        {"shorter than its header", [](QByteArray& f) { f.truncate(10); }, 0, std::nullopt, 0},
        {"cut inside the map", [&](QByteArray& f) { f.truncate(map + 30); }, 0, std::nullopt, 0},
        {"map offset past the end", [](QByteArray& f) { Builder::put32(f, 4, 0x7FFFFFF0); }, 0, std::nullopt, 0},
        {"negative map offset", [](QByteArray& f) { Builder::put32(f, 4, int32_t(0x80000000)); }, 0, std::nullopt, 0},
        {"map size past the end", [](QByteArray& f) { Builder::put32(f, 12, 0x7FFFFFFF); }, 0, std::nullopt, 0},
        {"map too short for its offsets", [](QByteArray& f) { Builder::put32(f, 12, 20); }, 0, std::nullopt, 0},
        {"type list outside the map", [&](QByteArray& f) { Builder::put16(f, map + 24, 0x7FF0); }, 0, std::nullopt, 0},
        {"negative type-list offset", [&](QByteArray& f) { Builder::put16(f, map + 24, -8); }, 0, std::nullopt, 0},
        {"name list before the type list", [&](QByteArray& f) { Builder::put16(f, map + 26, 4); }, 0, std::nullopt, 0},
        {"type count past its list", [&](QByteArray& f) { Builder::put16(f, typeList, 0x7FFF); }, 0, std::nullopt, 0},
        {"negative type count", [&](QByteArray& f) { Builder::put16(f, typeList, -5); }, 0, std::nullopt, 0},
        {"resource count past the map", [&](QByteArray& f) { Builder::put16(f, versEntry + 4, 0x7FFF); }, 0,
         std::nullopt, 1},
        {"negative resource count", [&](QByteArray& f) { Builder::put16(f, versEntry + 4, -3); }, 0, std::nullopt, 1},
        {"reference list before the map", [&](QByteArray& f) { Builder::put16(f, versEntry + 6, -200); }, 0,
         std::nullopt, 1},
        {"data offset that wraps 32 bits", [](QByteArray& f) { Builder::put32(f, 0, 0x7FFFFFFF); }, 0, std::nullopt, 0},
        {"payload length past the end",
         [](QByteArray& f) { Builder::put32(f, Builder::dataOffset, 0x7FFFFFFF); }, 1, "1.0", 1},
        {"negative payload length", [](QByteArray& f) { Builder::put32(f, Builder::dataOffset, -1); }, 1, "1.0", 1},
        {"payload offset past the end",
         [&](QByteArray& f) { f[versReferences + 5] = char(0x7F); }, 1, "1.0", 1},
        {"name cut short", [](QByteArray& f) { f[f.size() - 6] = char(0xF0); }, 2, "2.1.3", 0},
        {"version text past its payload",
         [](QByteArray& f) { f[Builder::dataOffset + 4 + 6] = char(0xF0); }, 2, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        HfsResourceFork fork = readerOf(bytes);
        EXPECT_EQ(fork.resources("vers").size(), c.versPayloads) << c.what;
        EXPECT_EQ(fork.version(), c.version) << c.what;
        EXPECT_EQ(fork.resources("STR#", "Other").size(), c.namedStrPayloads) << c.what;
    }
}

TEST(HfsResourceFork, ShortVersPayloadAndUnreadableForkGiveNothing) {
    // Three bytes end before the length byte at position 6, so there is no version text to read.
    EXPECT_FALSE(readerOf(Builder().add({"vers", 1, std::nullopt, "\x01\x02\x03"}).build()).version().has_value());

    bool readable = true;
    const QByteArray bytes = sampleFork();
    HfsResourceFork fork([&]() -> std::optional<QByteArray> {
        if (!readable) return std::nullopt;
        return bytes;
    });
    // The bytes were there when the reader was made; a failed load now has to give nothing rather
    // than the earlier contents.
    readable = false;
    EXPECT_TRUE(fork.resources("STR#").isEmpty());
    EXPECT_FALSE(fork.version().has_value());
}

TEST(HfsResourceFork, FinderViewGivesAReaderOnlyForAnItemWithAFork) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string plain = dir.write("plain");
    // Without the attribute there is no reader at all, which differs from a reader whose lookups
    // find nothing.
    EXPECT_FALSE(resourceFork(FileSystems::defaultFileSystem()->finderAttributes(pathOf(plain))).has_value());

    const std::string file = dir.write("with-fork");
    ExtendedAttributes::set(file, ExtendedAttributes::resourceFork, sampleFork());
    std::optional<HfsResourceFork> fork = resourceFork(FileSystems::defaultFileSystem()->finderAttributes(pathOf(file)));
    ASSERT_TRUE(fork.has_value());
    EXPECT_EQ(fork->version(), "2.1.3");
    // Each lookup reads the attribute as it is now.
    ExtendedAttributes::set(file, ExtendedAttributes::resourceFork,
                            Builder().add({"vers", 1, std::nullopt, versPayload("3.0", "")}).build());
    EXPECT_EQ(fork->version(), "3.0");
}
