/*
 * Checks how tags are read from the synced Finder preferences and when the built-in labels take
 * their place. The tests write property lists to a temporary folder or use the fixture directly,
 * pass the path to FinderLabels::finderLabels and compare the names and colours that come back.
 * Where messages matter, a LogCapture is created before the call it observes, so that they can be
 * counted. The last test checks the computed preferences path and reads no preferences.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <plist/plist.h>

#include "support/BinaryPlistBuilder.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "files/FinderLabels.h"
#include "files/PlistBytes.h"

using namespace tavrin;

namespace {

// TAVRIN_FIXTURES has to expand to a string literal, because it is joined with the file name at
// compile time.
const QString fixture = QStringLiteral(TAVRIN_FIXTURES "/finder-synced-preferences.plist");

// Keeps order and duplicates, so comparing the result also checks the order of the tags.
QStringList names(const std::vector<FinderTag>& tags) {
    QStringList result;
    for (const FinderTag& tag : tags) result << tag.name();
    return result;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // If the open fails, the test is marked as failed and goes on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The fixture converted to the binary property-list format.
QByteArray binaryFixture() {
    const QByteArray xml = readAll(fixture);
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
    // binaryPlist frees the tree, so root must not be used or freed after this call.
    return binaryPlist(root);
}

// Preferences whose tag list is wrapped as the Finder writes it.
QByteArray preferencesAround(BinaryPlistBuilder& plist, BinaryPlistBuilder::Object tags,
                             std::vector<std::pair<BinaryPlistBuilder::Object, BinaryPlistBuilder::Object>> more = {}) {
    // Built from the inside out, as a dictionary needs its values first. The finished nesting is
    // values, FinderTagDict, value, FinderTags, tags.
    auto node = plist.dictionary({{plist.ascii("FinderTags"), tags}});
    node = plist.dictionary({{plist.ascii("value"), node}});
    node = plist.dictionary({{plist.ascii("FinderTagDict"), node}});
    // The extra entries come before "values" in the root dictionary, so a reader has to get past
    // them to reach the tags.
    more.emplace_back(plist.ascii("values"), node);
    return plist.bytes(plist.dictionary(more));
}

}  // namespace

TEST(FinderLabels, ReadsTagsAndColoursFromThePreferencesInEitherFormat) {
    TempDir dir;
    const std::string binary = dir.write("binary.plist", binaryFixture());
    for (const QString& path : {fixture, QString::fromStdString(binary)}) {
        const std::vector<FinderTag> tags = FinderLabels::finderLabels(false, path);
        // The entry without a name is left out; label 8 lies outside the colour table.
        ASSERT_EQ(names(tags), QStringList({"Red", "Work", "None", "Plain", "Beyond the table", "Gray"}));
        ASSERT_TRUE(tags[0].color().has_value());
        EXPECT_EQ(tags[0].color()->hex(), "#FF3B30");
        EXPECT_EQ(tags[0].color()->name(), "Red");
        EXPECT_EQ(tags[1].color()->name(), "Blue");
        // "None" has a colour whose name is empty, which differs from the missing colour of
        // "Plain" and "Beyond the table" below.
        ASSERT_TRUE(tags[2].color().has_value());
        EXPECT_EQ(tags[2].color()->name(), "");
        EXPECT_FALSE(tags[3].color().has_value());
        EXPECT_FALSE(tags[4].color().has_value());
    }
}

TEST(FinderLabels, CustomOnlyDropsTheBuiltInLabelNames) {
    LogCapture log;
    // "Red", "None" and "Gray" go because they are built-in names. "Plain" stays although it has
    // no colour.
    EXPECT_EQ(names(FinderLabels::finderLabels(true, fixture)), QStringList({"Work", "Plain", "Beyond the table"}));
    EXPECT_TRUE(log.contains("trying to get labels. custom-only=[true]"));
    EXPECT_EQ(log.count("extracted data from plist. labels=[[[\"n\": \"Red\", \"l\": 6]"), 1u);
    EXPECT_TRUE(log.contains("removing default labels from results. default-labels=[[\"None\", \"Gray\""));
}

TEST(FinderLabels, WithoutUsablePreferencesGivesTheBuiltInLabels) {
    TempDir dir;
    const QString missing = QString::fromStdString(dir.file("missing.plist"));
    const QString notAPlist = QString::fromStdString(dir.write("garbage.plist", "not a property list"));
    // A well-formed property list, but "values" holds an array where a dictionary is needed.
    const QString wrongShape = QString::fromStdString(dir.write(
        "shape.plist", "<plist version=\"1.0\"><dict><key>values</key><array/></dict></plist>"));
    // A FIFO would block a plain read; a file past 16 MiB is not read at all (a sparse one here).
    const std::string fifo = dir.file("fifo.plist");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.write("huge.plist", readAll(fixture));
    // The size becomes 16777217 bytes, one past the limit, while the file still starts with the
    // fixture's content.
    ASSERT_EQ(::truncate(huge.c_str(), (16 << 20) + 1), 0);
    for (const QString& path : {missing, notAPlist, wrongShape, QString::fromStdString(fifo), QString::fromStdString(huge)}) {
        // A new capture for each path keeps the expected count at one.
        LogCapture log;
        const std::vector<FinderTag> tags = FinderLabels::finderLabels(false, path);
        ASSERT_EQ(names(tags), QStringList({"None", "Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange"}));
        for (size_t i = 0; i < tags.size(); ++i) {
            ASSERT_TRUE(tags[i].color().has_value());
            // The position of a built-in label is also its colour number: "Red" is at 6, the
            // number the fixture's "Red" entry carries.
            EXPECT_EQ(tags[i].color()->name(), FinderLabels::labelColorNames()[qsizetype(i)]);
        }
        EXPECT_EQ(tags[6].color()->hex(), "#FF3B30");
        EXPECT_EQ(log.count("failed to read finder's plist for custom labels. looks like we are stuck with defaults. "
                            "defaults=[[\"None\", \"Gray\", \"Green\", \"Purple\", \"Blue\", \"Yellow\", \"Red\", "
                            "\"Orange\"]]"),
                  1u)
            << path.toStdString();
        // With the built-in names removed from the built-in list nothing is left. This call comes
        // after the count, so its messages cannot change it.
        EXPECT_TRUE(FinderLabels::finderLabels(true, path).empty());
    }
}

TEST(FinderLabels, PreferencesHoldingU0000OrNestedDeepAreReadSafely) {
    TempDir dir;
    // Five characters with U+0000 in the middle. Code that treats the name as a C string would
    // stop at "Wo".
    const QString withNul = QStringLiteral("Wo") + QChar(0) + QStringLiteral("rk");
    BinaryPlistBuilder nul;
    // The second tag has a two-byte key, "n" followed by a zero byte, ahead of the real "n".
    // Comparing keys as C strings would match it and give "not a name" instead of "Red".
    const auto tags = nul.array({nul.dictionary({{nul.ascii("n"), nul.utf16(withNul)}, {nul.ascii("l"), nul.integer(4)}}),
                                 nul.dictionary({{nul.ascii(QByteArray("n\0", 2)), nul.ascii("not a name")},
                                                 {nul.ascii("n"), nul.ascii("Red")}})});
    const QByteArray withNuls = preferencesAround(nul, tags, {{nul.utf16(withNul), nul.ascii(QByteArray("a\0b", 3))}});
    const std::vector<FinderTag> read =
        FinderLabels::finderLabels(false, QString::fromStdString(dir.write("nul.plist", withNuls)));
    ASSERT_EQ(names(read), QStringList({withNul, "Red"}));
    EXPECT_EQ(read[0].color()->name(), "Blue");

    // Nesting far deeper than the limit, in the tag list itself or beside it, is not a property
    // list we read: the built-in labels serve.
    BinaryPlistBuilder deep;
    auto inner = deep.ascii("x");
    // Each round wraps the previous array, giving 50000 levels around one string.
    for (int i = 0; i < 50000; ++i) inner = deep.array({inner});
    const QByteArray deepXml = "<plist version=\"1.0\"><dict><key>values</key>" + QByteArray("<array>").repeated(50000) +
                               QByteArray("</array>").repeated(50000) + "</dict></plist>";
    for (const QByteArray& bytes : {preferencesAround(deep, deep.array({inner})), deepXml}) {
        LogCapture log;
        // Both inputs use the same file name, the second replacing the first. Eight is the number
        // of built-in labels.
        EXPECT_EQ(FinderLabels::finderLabels(false, QString::fromStdString(dir.write("deep.plist", bytes))).size(), 8u);
        EXPECT_EQ(log.count("failed to read finder's plist for custom labels"), 1u);
    }
}

TEST(FinderLabels, PreferencesPathFollowsTheConfigFolder) {
    const ScopedEnv config("XDG_CONFIG_HOME", "/tmp/tavrin-config-test");
    EXPECT_EQ(FinderLabels::syncedPreferencesPath(),
              "/tmp/tavrin-config-test/org.tavrin.Tavrin/SyncedPreferences/com.apple.finder.plist");
}
