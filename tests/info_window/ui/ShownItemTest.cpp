/*
 * Writes real files with hand-built Finder attributes, resource forks and account lists, then
 * checks what ShownItem::read reports for them. The helpers build the raw bytes, and the fixture
 * owns the temporary folder and the two account files that most readings are given. Absent facts
 * are expected as empty optionals, not as zeros or empty texts.
 */
#include <gtest/gtest.h>

#include "files/Files.h"
#include "files/ResourceForkBuilder.h"
#include "info_window/ui/ShownItem.h"
#include "platform/ExtendedAttributes.h"
#include "support/PathOf.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

// Lays out 32 bytes: type at 0 to 3, creator at 4 to 7, flags at 8 and 9 with the high byte first,
// so 0x4000 becomes 0x40, 0x00. Both codes must be four bytes long, since replace() with another
// length would shift everything after it.
QByteArray finderInfo(const QByteArray& type, const QByteArray& creator, uint16_t flags = 0) {
    QByteArray bytes(32, '\0');
    bytes.replace(0, 4, type);
    bytes.replace(4, 4, creator);
    bytes[8] = char(flags >> 8);
    bytes[9] = char(flags & 0xFF);
    return bytes;
}

QByteArray versPayload(const QByteArray& shortVersion) {
    // The length 6 is spelled out because the literal holds zero bytes, and without it the array
    // would end after the first byte.
    QByteArray payload("\x01\x00\x80\x00\x00\x00", 6);
    // One length byte precedes the text, so "2.4.1" makes a payload of 6 + 1 + 5 + 1 = 13 bytes.
    payload.append(char(shortVersion.size())).append(shortVersion);
    payload.append('\0');
    return payload;
}

void setAttribute(const std::string& path, const char* name, const QByteArray& value) {
    ExtendedAttributes::set(path, name, value);
}

struct ShownItemReading : ::testing::Test {
    TempDir dir{"/dev/shm"};
    // Must stay below dir: members are initialised in the order they are declared, and this one
    // writes its files into that folder.
    ShownItem::AccountFiles accounts{dir.write("passwd", "root:x:0:0::/root:/bin/sh\nann:x:1000:1000::/home/ann:/bin/sh\n"),
                                     dir.write("group", "root:x:0:\nstaff:x:50:ann\n")};
};

TEST_F(ShownItemReading, APlainFileWithCodesCommentAndForkGivesAllItsValues) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("Notes/Report.txt", "twelve bytes");
    // The flag 0x4000 is what makes isInvisible true below; the file's name has no leading dot
    // that could do it.
    setAttribute(file, ExtendedAttributes::finderInfo, finderInfo("TEXT", "ttxt", 0x4000));
    setAttribute(file, ExtendedAttributes::resourceFork,
                 ResourceForkBuilder()
                     .add({"vers", 1, std::nullopt, versPayload("2.4.1")})
                     .add({"vers", 2, std::nullopt, versPayload("1.0")})
                     .add({"CEKI", 128, std::nullopt, QByteArray("an old comment \xE2\x9C\x93")})
                     .build());
    const Path item = pathOf(file);
    Files::setComment(item, QStringLiteral("For the board"));

    const ShownItem shown = ShownItem::read(item, accounts);
    EXPECT_EQ(shown.type, FileType::regularFile);
    EXPECT_FALSE(shown.isDirectory);
    EXPECT_EQ(shown.parentFolder, QString::fromStdString(dir.file("Notes")));
    EXPECT_FALSE(shown.volume.isEmpty());
    ASSERT_TRUE(shown.basic);
    EXPECT_TRUE(shown.basic->isInvisible);
    ASSERT_TRUE(shown.finder);
    EXPECT_EQ(shown.finder->typeCode, "TEXT");
    EXPECT_EQ(shown.finder->creatorCode, "ttxt");
    EXPECT_EQ(shown.finder->dataSize.actual, 12);
    EXPECT_TRUE(shown.finder->hasResourceFork);
    // Both "vers" resources are counted, but the version text comes from the one with ID 1, not
    // from "1.0".
    EXPECT_EQ(shown.finder->versionResources, 2);
    EXPECT_EQ(shown.finder->version, "2.4.1");
    EXPECT_EQ(shown.finder->attachedComment, QString::fromUtf8("an old comment \xE2\x9C\x93"));
    ASSERT_TRUE(shown.finder->resourceSize);
    EXPECT_GT(shown.finder->resourceSize->actual, 0);
    EXPECT_EQ(shown.comment, "For the board");
    ASSERT_TRUE(shown.posix);
    EXPECT_EQ(shown.users, QStringList({"root", "ann"}));
    EXPECT_EQ(shown.groups, QStringList({"root", "staff"}));
}

// What the panes tell apart: a fork with and without "vers", an attached comment that is not
// UTF-8, no fork at all, a folder, accounts that cannot be read.
TEST_F(ShownItemReading, ForksFoldersAndUnreadableAccounts) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string noVers = dir.write("plain");
    // The byte 0x8E can only continue a UTF-8 sequence, and after the plain letter "f" there is
    // none to continue.
    setAttribute(noVers, ExtendedAttributes::resourceFork,
                 ResourceForkBuilder().add({"CEKI", 1, std::nullopt, QByteArray("caf\x8E", 4)}).build());
    const ShownItem withoutVers = ShownItem::read(pathOf(noVers), accounts);
    ASSERT_TRUE(withoutVers.finder);
    EXPECT_TRUE(withoutVers.finder->hasResourceFork);
    EXPECT_EQ(withoutVers.finder->versionResources, 0);
    EXPECT_FALSE(withoutVers.finder->version);
    EXPECT_FALSE(withoutVers.finder->attachedComment) << "a payload that is not UTF-8 is no comment";

    const ShownItem noFork = ShownItem::read(pathOf(dir.write("bare")), accounts);
    ASSERT_TRUE(noFork.finder);
    EXPECT_FALSE(noFork.finder->hasResourceFork);
    // Without a fork the size is absent, which differs from a fork of size zero.
    EXPECT_FALSE(noFork.finder->resourceSize);
    EXPECT_FALSE(noFork.comment);

    dir.write("Folder/inside", "some bytes");
    // Neither account file exists here, so users and groups must be absent, not empty lists.
    const ShownItem folder = ShownItem::read(pathOf(dir.file("Folder")), {dir.file("missing"), dir.file("missing")});
    EXPECT_EQ(folder.type, FileType::directory);
    EXPECT_TRUE(folder.isDirectory);
    ASSERT_TRUE(folder.finder);
    EXPECT_EQ(folder.finder->dataSize, FileSize::Unknown) << "a folder's tree is not walked to draw it";
    EXPECT_FALSE(folder.users);
    EXPECT_FALSE(folder.groups);
}

TEST_F(ShownItemReading, AVanishedItemHasNoViews) {
    const ShownItem gone = ShownItem::read(pathOf(dir.file("gone.txt")), accounts);
    EXPECT_FALSE(gone.basic);
    EXPECT_FALSE(gone.finder);
    EXPECT_FALSE(gone.posix);
    // The parent is still known although the item itself does not exist.
    EXPECT_EQ(gone.parentFolder, QString::fromStdString(dir.path()));
}

}  // namespace
