/*
 * Checks the text that an item offers for copying: copyableText takes a path and an attribute and
 * gives a string, or nullopt when the item has no such value. Most attributes are read from an
 * item held in memory, with locale and time zone fixed so that dates have one expected form.
 * HfsPath, which builds the colon-separated paths, is tested on plain strings and on a mounted
 * volume. Versions and folder sizes need real files, because they depend on a resource fork stored
 * as an extended attribute.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QStorageInfo>

#include <sys/xattr.h>

#include "files/ResourceForkBuilder.h"
#include "formatters/Dates.h"
#include "info_window/CopyableAttribute.h"
#include "info_window/HfsPath.h"
#include "info_window/MemoryFileSystem.h"
#include "support/PathOf.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

const QDateTime created = QDateTime::fromString(QStringLiteral("2024-03-10T15:04:05Z"), Qt::ISODate);
const QDateTime modified = QDateTime::fromString(QStringLiteral("2024-06-01T08:00:00Z"), Qt::ISODate);

class CopyableText : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

private:
    // The expected times are in UTC: 15:04:05Z must read 3:04:05 PM wherever the test runs.
    ScopedEnv zone_{"TZ", "UTC"};
};

}  // namespace

TEST_F(CopyableText, EachAttributeGivesItsTextOrNone) {
    auto fileSystem = std::make_shared<MemoryFileSystem>();
    // The creator and the backup date are left unset on purpose, to have attributes that give no
    // text.
    MemoryFileSystem::Item item;
    item.creation = created;
    item.modified = modified;
    item.accessed = modified;
    item.type = QStringLiteral("TEXT");
    item.kind = QStringLiteral("Plain text document");
    fileSystem->put("/Users/x/file.txt", item);
    const Path file = fileSystem->path("/Users/x/file.txt");
    const Path root = fileSystem->path("/");

    using A = CopyableAttribute;
    struct Case {
        Path item;
        CopyableAttribute attribute;
        std::optional<QString> text;
    };
    // The root is its own parent in both notations, so asking for a parent does not climb above
    // it. For a path that does not exist the attributes read from the item give no text.
    for (const Case& c : std::vector<Case>{
             {file, A::kindDescription, QStringLiteral("Plain text document")},
             {file, A::shortVersion, std::nullopt},
             {file, A::longVersion, std::nullopt},
             {file, A::sizeInfo, QStringLiteral("12 bytes")},
             {file, A::forkSizes, std::nullopt},
             {file, A::createdDate, QStringLiteral("Mar 10, 2024, 3:04:05\u202fPM")},
             {file, A::modifiedDate, QStringLiteral("Jun 1, 2024, 8:00:00\u202fAM")},
             {file, A::backupDate, std::nullopt},
             {file, A::fileType, QStringLiteral("TEXT")},
             {file, A::creator, std::nullopt},
             {file, A::path, QStringLiteral("/Users/x/file.txt")},
             {file, A::hfsPath, QStringLiteral("Memory:Users:x:file.txt")},
             {file, A::parent, QStringLiteral("/Users/x")},
             {file, A::hfsParent, QStringLiteral("Memory:Users:x")},
             {fileSystem->path("/Users"), A::parent, QStringLiteral("/")},
             {root, A::parent, QStringLiteral("/")},
             {root, A::hfsPath, QStringLiteral("Memory")},
             {root, A::hfsParent, QStringLiteral("Memory")},
             {fileSystem->path("/gone"), A::kindDescription, std::nullopt},
             {fileSystem->path("/gone"), A::modifiedDate, std::nullopt},
         }) {
        const std::optional<QString> text = copyableText(c.item, c.attribute);
        // ICU's medium time style puts a narrow no-break space before "PM" in newer versions only.
        const auto normalised = [](std::optional<QString> t) {
            if (t) t->replace(QChar(0x202f), QLatin1Char(' '));
            return t;
        };
        EXPECT_EQ(normalised(text), normalised(c.text))
            << c.item.description().toStdString() << " " << rawValue(c.attribute);
    }
    EXPECT_FALSE(copyableAttributeFromRaw(-1));
    // The first number past the last attribute; the conversion has to reject it and not cast it
    // blindly.
    EXPECT_FALSE(copyableAttributeFromRaw(15));
    EXPECT_EQ(copyableAttributeFromRaw(12), A::hfsPath);
}

TEST(HfsPath, JoinsTheVolumeNameWithTheComponentsBelowTheMountPoint) {
    struct Case {
        const char* mountPoint;
        const char* path;
        const char* hfs;
    };
    // The mount point is matched by whole components: /media/u/Disk is a string prefix of
    // /media/u/Disk2/a but does not contain it, so all the components are kept. A colon separates
    // components in this notation, so one inside a name is written as a slash: "a:b" becomes
    // "a/b".
    for (const Case& c : {
             Case{"/", "/Users/x/file.txt", "Disk:Users:x:file.txt"},
             Case{"/media/u/Disk", "/media/u/Disk/a/b.txt", "Disk:a:b.txt"},
             Case{"/media/u/Disk", "/media/u/Disk", "Disk"},
             Case{"/", "/", "Disk"},
             Case{"/media/u/Disk", "/media/u/Disk2/a", "Disk:media:u:Disk2:a"},
             Case{"/", "/a:b/c", "Disk:a/b:c"},
         })
        EXPECT_EQ(HfsPath::join(QStringLiteral("Disk"), c.mountPoint, c.path), QString::fromUtf8(c.hfs)) << c.path;
}

// /dev/shm is a file system of its own: an item there is named from its mount point down.
TEST(HfsPath, AnItemOnAMountedVolumeStartsBelowItsMountPoint) {
    if (QStorageInfo(QStringLiteral("/dev/shm")).rootPath() != QStringLiteral("/dev/shm"))
        GTEST_SKIP() << "/dev/shm is not a mount point here";
    TempDir dir("/dev/shm");
    const Path file = pathOf(dir.write("sub/file.txt"));
    const QString hfs = HfsPath::of(file);
    // Cuts the nine characters of "/dev/shm/" off the temporary folder's path, which leaves the
    // part below the mount point.
    const QString below = QString::fromStdString(dir.path()).mid(int(std::string("/dev/shm/").size()));
    EXPECT_EQ(hfs, file.volume() + QLatin1Char(':') + below + QStringLiteral(":sub:file.txt"));
    EXPECT_FALSE(hfs.contains(QStringLiteral(":dev:shm:"))) << hfs.toStdString();
}

namespace {

// Builds a version resource: a fixed head, the short text after a length byte, then a zero length
// for an empty second text. The length has to fit in that one byte.
QByteArray versPayload(const QByteArray& shortVersion) {
    // The size is given explicitly because the head contains zero bytes, at which a plain C string
    // would end.
    QByteArray payload("\x01\x00\x80\x00\x00\x00", 6);
    payload.append(char(shortVersion.size())).append(shortVersion);
    payload.append(char(0));
    return payload;
}

}  // namespace

TEST(CopyableTextOnDisk, VersionsComeFromTheResourceForkAndAFolderSizeIsItsContents) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("app/data", "12345");
    const QByteArray fork = ResourceForkBuilder().add({"vers", 1, std::nullopt, versPayload("2.1.3")}).build();
    ASSERT_EQ(::setxattr(file.c_str(), "user.com.apple.ResourceFork", fork.constData(), size_t(fork.size()), 0), 0);
    dir.write("app/more", "123");

    EXPECT_EQ(copyableText(pathOf(file), CopyableAttribute::shortVersion), QStringLiteral("2.1.3"));
    // The second text in the resource is empty, so the long version falls back to the short one.
    EXPECT_EQ(copyableText(pathOf(file), CopyableAttribute::longVersion), QStringLiteral("2.1.3"));
    EXPECT_EQ(copyableText(pathOf(dir.file("app/more")), CopyableAttribute::shortVersion), std::nullopt);
    // The folder's size counts the resource fork as well as the contents: 5 bytes of data, the
    // fork, and 3 bytes in the other file.
    const qint64 bytes = 5 + fork.size() + 3;
    // This test does not use the locale fixture, so the expected number is grouped by whatever
    // default locale is in force.
    EXPECT_EQ(copyableText(pathOf(dir.file("app")), CopyableAttribute::sizeInfo),
              QLocale().toString(bytes) + QStringLiteral(" bytes"));
}
