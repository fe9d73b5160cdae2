/*
 * Checks how items on disk are classified, counted, dated and given Finder comments, using real
 * files in a fresh temporary folder for each test. A test builds a small tree, turns its names
 * into paths with pathOf, calls Files and compares the answer with what the tree holds. Comments
 * are checked from both ends, through Files and through the raw extended attribute beneath it.
 * Checks that need user attributes are skipped where the volume doesn't keep them.
 */
#include "platform/ExtendedAttributes.h"
#include "support/TempDir.h"
#include "support/PathOf.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/Files.h"
#include "files/PlistBytes.h"
#include "formats/PropertyListText.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace tavrin;

namespace {

// The flags are a big-endian 16-bit number at bytes 8 and 9 of the 32-byte FinderInfo, so they are
// split by hand rather than copied in host order: 0x8000 becomes 0x80, 0x00.
QByteArray finderInfoWithFlags(uint16_t flags) {
    QByteArray info(32, '\0');
    info[8] = char(flags >> 8);
    info[9] = char(flags & 0xFF);
    return info;
}

TEST(FilesTest, TypeOfEachKindOfItem) {
    TempDir dir;
    dir.write("file");
    dir.mkdir("folder");
    dir.mkdir("Tool.app");
    dir.mkdir("Bundled");
    dir.write("alias");
    // Link targets are relative to the folder holding the link. Both links must be classed as
    // links whether or not the target exists, so the type has to come from the link itself.
    symlink("folder", dir.file("link").c_str());
    symlink("missing", dir.file("dangling").c_str());
    mkfifo(dir.file("fifo").c_str(), 0600);
    const bool attributes = dir.supportsUserAttributes();
    if (attributes) {
        ExtendedAttributes::set(dir.file("alias"), ExtendedAttributes::finderInfo, finderInfoWithFlags(0x8000));
        ExtendedAttributes::set(dir.file("Bundled"), ExtendedAttributes::finderInfo, finderInfoWithFlags(0x2000));
    }
    struct Case {
        const char* name;
        FileType type;
        bool needsAttributes;
    };
    // "Tool.app" is a package by its name alone, "Bundled" only through its 0x2000 flag, and
    // "alias" is an alias only through 0x8000. A fifo and a missing item both come back as
    // regularFile, so that answer doesn't prove that a file exists.
    for (const Case& c : {Case{"file", FileType::regularFile, false}, Case{"folder", FileType::directory, false},
                          Case{"Tool.app", FileType::package, false}, Case{"Bundled", FileType::package, true},
                          Case{"alias", FileType::alias, true}, Case{"link", FileType::symbolicLink, false},
                          Case{"dangling", FileType::symbolicLink, false}, Case{"fifo", FileType::regularFile, false},
                          Case{"missing", FileType::regularFile, false}}) {
        if (c.needsAttributes && !attributes) continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files::type(pathOf(dir.file(c.name))), c.type);
    }
}

TEST(FilesTest, CountContents) {
    TempDir dir;
    dir.write("tree/one");
    dir.write("tree/.two");
    dir.write("tree/sub/three");
    dir.mkdir("tree/sub/empty");
    dir.mkdir("empty");
    // A link back to an enclosing folder is counted as an entry, never walked.
    symlink("..", dir.file("tree/sub/up").c_str());

    // Files come first, folders second. The whole tree has one, .two, three and the link up as 4,
    // with sub and empty as 2. Without descending, one and .two give 2, and sub isn't counted at
    // all.
    EXPECT_EQ(Files::countContents(pathOf(dir.file("tree")), true), (ContentCounts{4, 2}));
    EXPECT_EQ(Files::countContents(pathOf(dir.file("tree")), false), (ContentCounts{2, 0}));
    // An empty folder has counts of zero, while a file or a missing path has no counts.
    EXPECT_EQ(Files::countContents(pathOf(dir.file("empty")), true), (ContentCounts{0, 0}));
    EXPECT_FALSE(Files::countContents(pathOf(dir.file("tree/one")), true).has_value());
    EXPECT_FALSE(Files::countContents(pathOf(dir.file("missing")), true).has_value());
}

// Counting a folder's items and measuring its size list every folder of the tree; neither moves
// their access dates (the process owns them here, so O_NOATIME is allowed).
TEST(FilesTest, CountingAndMeasuringLeaveTheFoldersAccessDates) {
    TempDir dir;
    dir.write("tree/one", "1");
    dir.write("tree/sub/two", "22");
    const std::vector<std::string> folders = {dir.file("tree"), dir.file("tree/sub")};
    const struct timespec old = {1'000'000'000, 0};
    // Sets only the access date; UTIME_OMIT leaves the modification date alone. The date is years
    // back because a volume mounted with relatime skips the update when the access date is recent
    // and newer than the modification date, which would hide a listing.
    const auto age = [&] {
        for (const std::string& folder : folders) {
            const struct timespec times[2] = {old, {0, UTIME_OMIT}};
            ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
        }
    };
    const auto accessed = [](const std::string& folder) {
        struct stat status {};
        EXPECT_EQ(::stat(folder.c_str(), &status), 0);
        return status.st_atim.tv_sec;
    };
    // Where the volume keeps no access dates (noatime), there is nothing to hold.
    age();
    // A plain listing read to its end shows whether this volume moves access dates. If it doesn't,
    // the checks below would pass whatever the code did.
    if (DIR* listing = ::opendir(folders[1].c_str())) {
        while (::readdir(listing) != nullptr) {
        }
        ::closedir(listing);
    }
    if (accessed(folders[1]) == old.tv_sec) GTEST_SKIP() << "listing a folder moves no access date here";

    const Path tree = pathOf(folders[0] + "/");
    const std::vector<std::pair<const char*, std::function<void()>>> looks = {
        {"item count", [&] { EXPECT_EQ(Files::countContents(tree, true), (ContentCounts{2, 1})); }},
        {"size", [&] { EXPECT_EQ(tree.fileSystem()->basicAttributes(tree)->totalSize().actual, 3); }},
    };
    for (const auto& [what, look] : looks) {
        SCOPED_TRACE(what);
        // Aged again before each look, so that a date moved by the first isn't blamed on the
        // second.
        age();
        look();
        for (const std::string& folder : folders) EXPECT_EQ(accessed(folder), old.tv_sec) << folder;
    }
}

TEST(FilesTest, DatesOfAnItem) {
    TempDir dir;
    dir.write("file");
    // utimensat takes the access date first, then the modification date; the two differ so that an
    // exchange would show.
    const timespec times[2] = {{1000000000, 0}, {1200000000, 0}};
    utimensat(AT_FDCWD, dir.file("file").c_str(), times, 0);
    const auto dates = Files::dates(pathOf(dir.file("file")));
    ASSERT_TRUE(dates.has_value());
    EXPECT_EQ(dates->lastModified.toSecsSinceEpoch(), 1200000000);
    EXPECT_EQ(dates->lastAccessed.toSecsSinceEpoch(), 1000000000);
    EXPECT_FALSE(Files::dates(pathOf(dir.file("missing"))).has_value());
}

TEST(FilesTest, CommentRoundTrip) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const Path file = pathOf(dir.write("file"));
    EXPECT_FALSE(Files::comment(file).has_value());
    // A null QString is still a comment and is stored as a property list; only std::nullopt
    // removes the attribute.
    for (const QString& text : {QString("plain"), QString::fromUtf8("Ünïcødé ✓ 日本"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        Files::setComment(file, text);
        const auto bytes = ExtendedAttributes::get(file.posixPath(), ExtendedAttributes::finderComment);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(bytes->startsWith("bplist00"));
        EXPECT_EQ(Files::comment(file), std::optional<QString>(text));
    }
    Files::setComment(file, std::nullopt);
    EXPECT_FALSE(ExtendedAttributes::get(file.posixPath(), ExtendedAttributes::finderComment).has_value());
    Files::setComment(file, std::nullopt);  // nothing to remove: no effect, no error
    Files::setComment(pathOf(dir.file("missing")), QString("x"));
}

// A binary property list has four bits in the marker for the length, where 15 means that a
// separate number follows. So 14 fits and 15 doesn't; 255 is the last length to fit in one byte
// and 256 the first to need two.
TEST(FilesTest, CommentsKeepEveryCharacter) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const Path file = pathOf(dir.write("file"));
    // Lengths on either side of the counts the stored form writes in the marker, in one byte and
    // in two bytes.
    const QString cases[] = {
        QString::fromUtf8("a\0b", 3),
        QString(QChar(0)),
        QString::fromUtf8("\0\xC3\xA9\0", 4),
        QString(14, 'x'),
        QString(15, 'x'),
        QString(255, 'y'),
        QString(256, 'y'),
        QString::fromUtf8("Ünïcødé ✓ ") + QChar(0) + " after",
        QString(300, QChar(0x65E5)),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.left(40).toStdString());
        Files::setComment(file, text);
        EXPECT_EQ(Files::comment(file), std::optional<QString>(text));
        // plist_get_string_val hands back a C string, which ends at the first NUL, so such texts
        // are checked only through Files.
        if (text.contains(QChar(0))) continue;
        // What is stored is what the library Macs' files are read with reads too.
        const QByteArray stored = *ExtendedAttributes::get(file.posixPath(), ExtendedAttributes::finderComment);
        plist_t root = nullptr;
        plist_from_bin(stored.constData(), uint32_t(stored.size()), &root);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(plist_get_node_type(root), PLIST_STRING);
        char* read = nullptr;
        plist_get_string_val(root, &read);
        EXPECT_EQ(QString::fromUtf8(read), text);
        std::free(read);
        plist_free(root);
    }
    // Longer than an attribute holds on most file systems, so only through the encoding.
    const QString longText = QString(70000, 'z') + QChar(0) + "end";
    // The text has 70,004 characters, more than 65,535, so its length needs a four-byte number.
    EXPECT_EQ(PropertyListText::decodeText(*PropertyListText::encodeBinary(longText)),
              std::optional<QString>(longText));
}

TEST(FilesTest, CommentsInOtherFormsAndGarbage) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const Path file = pathOf(dir.write("file"));
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><string>from xml</string></plist>";
    struct Case {
        const char* label;
        QByteArray bytes;
        std::optional<QString> comment;
    };
    // Older text is unescaped on reading: \n, \" and \U00e9 become a line break, a quote and é.
    // "word" counts as bare text, yet "bplist00", also plain letters and digits, gives nothing, so
    // bytes with the binary header mustn't fall back to the text reading.
    const Case cases[] = {
        {"xml", xml, QString("from xml")},
        {"old text, quoted", "\"line\\none \\\"q\\\" \\U00e9\"", QString::fromUtf8("line\none \"q\" é")},
        {"old text, bare", "word", QString("word")},
        {"a number", binaryPlist(plist_new_uint(42)), std::nullopt},
        {"a list", binaryPlistOfTexts({"a"}), std::nullopt},
        {"truncated binary", binaryPlist(plist_new_string("truncated")).left(12), std::nullopt},
        {"binary header only", "bplist00", std::nullopt},
        {"random bytes", QByteArray("\x00\xff\x13\x80garbage", 11), std::nullopt},
        {"unterminated quote", "\"open", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExtendedAttributes::set(file.posixPath(), ExtendedAttributes::finderComment, c.bytes);
        EXPECT_EQ(Files::comment(file), c.comment);
    }
}

}  // namespace
