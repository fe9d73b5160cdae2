#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "formats/AppleDouble.h"
#include "platform/ExtendedAttributes.h"
#include "platform/SafeFileOperations.h"
#include "platform/Trash.h"
#include "platform/TrashDirectory.h"
#include "platform/TrashMaintenance.h"
#include "support/AppleDoubleLayout.h"
#include "support/ExfatVolume.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/PathOf.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using namespace tavrin;
namespace fs = std::filesystem;

namespace {

void writeBytes(const std::string& path, const QByteArray& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

dev_t deviceOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_dev : 0;
}

const QByteArray finderInfo = QByteArray("TEXTttxt").leftJustified(32, '\0');

}  // namespace

// Copies and moves between a Mac's exFAT disk and ext4: "._" content becomes attributes and
// attributes a "._" file; a move carries the "._" file and leaves no other item's behind.
TEST(SafeFileOperationsAppleDouble, CopiesAndMovesCarryMetadataBetweenExfatAndExt4) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    ASSERT_NE(deviceOf(volume.path()), deviceOf(dir.path()));

    // From the exFAT disk, a "._" file a Mac wrote, to ext4: attributes, nothing beside.
    writeBytes(volume.file("mac.txt"), "mac");
    writeBytes(volume.file("._mac.txt"), macLayout("tags"));
    writeBytes(volume.file("neighbour.txt"), "n");
    writeBytes(volume.file("._neighbour.txt"), macLayout("neighbour"));
    ASSERT_FALSE(SafeFileOperations::copyItem(volume.file("mac.txt"), dir.file("mac.txt")));
    EXPECT_EQ(ExtendedAttributes::get(dir.file("mac.txt"), ExtendedAttributes::userTags), QByteArray("tags"));
    EXPECT_EQ(ExtendedAttributes::get(dir.file("mac.txt"), ExtendedAttributes::finderInfo)->left(8), "TEXTttxt");
    EXPECT_FALSE(fs::exists(dir.file("._mac.txt")));

    // From ext4 onto the disk: a move is no longer refused, the metadata arrives in "._".
    const std::string local = dir.write("local.txt", "local");
    ExtendedAttributes::set(local, ExtendedAttributes::finderInfo, finderInfo);
    ExtendedAttributes::set(local, ExtendedAttributes::finderComment, "comment");
    ASSERT_FALSE(SafeFileOperations::moveItem(local, volume.file("local.txt")));
    EXPECT_FALSE(fs::exists(local));
    EXPECT_EQ(ExtendedAttributes::get(volume.file("local.txt"), ExtendedAttributes::finderInfo), finderInfo);
    EXPECT_EQ(ExtendedAttributes::get(volume.file("local.txt"), ExtendedAttributes::finderComment), QByteArray("comment"));
    const std::optional<AppleDouble> beside = AppleDouble::decode(fileContents(volume.file("._local.txt")));
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->value(ExtendedAttributes::finderComment), QByteArray("comment"));

    // A folder moved off the disk takes its items' "._" files as attributes and leaves nothing.
    fs::create_directory(volume.file("folder"));
    writeBytes(volume.file("folder/inner.txt"), "inner");
    writeBytes(volume.file("folder/._inner.txt"), macLayout("inner tags"));
    writeBytes(volume.file("folder/._orphan.txt"), "not metadata of anything here");
    writeBytes(volume.file("._folder"), macLayout("folder tags"));
    ASSERT_FALSE(SafeFileOperations::moveItem(volume.file("folder"), dir.file("folder")));
    EXPECT_FALSE(fs::exists(volume.file("folder")));
    EXPECT_FALSE(fs::exists(volume.file("._folder")));
    EXPECT_EQ(ExtendedAttributes::get(dir.file("folder"), ExtendedAttributes::userTags), QByteArray("folder tags"));
    EXPECT_EQ(ExtendedAttributes::get(dir.file("folder/inner.txt"), ExtendedAttributes::userTags), QByteArray("inner tags"));
    EXPECT_FALSE(fs::exists(dir.file("folder/._inner.txt")));
    EXPECT_EQ(fileContents(dir.file("folder/._orphan.txt")), "not metadata of anything here") << "an orphan is a file";

    // The neighbour's "._" file was no part of any of this.
    EXPECT_EQ(fileContents(volume.file("._neighbour.txt")), macLayout("neighbour"));
    EXPECT_EQ(volume.names(), (std::vector<std::string>{"._local.txt", "._mac.txt", "._neighbour.txt", "local.txt", "mac.txt",
                                                        "neighbour.txt"}));
}

// An item whose attribute names cannot be listed (more than the kernel's 64 KiB of names) must not
// be moved as if it had none: the move fails and keeps the source; a copy is made and warned of.
TEST(SafeFileOperationsAppleDouble, AnAttributeListThatCannotBeReadFailsTheMoveAndWarnsTheCopy) {
    TempDir source("/dev/shm");
    TempDir destination;
    SKIP_WITHOUT_USER_XATTRS(source);
    SKIP_WITHOUT_USER_XATTRS(destination);
    if (deviceOf(source.path()) == deviceOf(destination.path())) GTEST_SKIP() << "no second file system at /dev/shm";
    const std::string item = source.write("forked.txt", "data");
    ExtendedAttributes::set(item, ExtendedAttributes::finderComment, "keep me");
    for (int i = 0; i < 9000; ++i) {
        const std::string name = "user.attribute-number-" + std::to_string(i);
        if (::setxattr(item.c_str(), name.c_str(), "v", 1, 0) != 0) GTEST_SKIP() << "tmpfs here takes too few attributes";
    }
    std::string names(65536, '\0');
    ASSERT_LT(::listxattr(item.c_str(), names.data(), names.size()), 0);
    ASSERT_EQ(errno, E2BIG);

    const std::error_code moved = SafeFileOperations::moveItem(item, destination.file("forked.txt"));
    EXPECT_TRUE(moved);
    EXPECT_TRUE(fs::exists(item)) << "the source stays";
    EXPECT_FALSE(fs::exists(destination.file("forked.txt"))) << "the incomplete copy is taken away";
    EXPECT_EQ(fileContents(item), "data");

    LogCapture log;
    EXPECT_FALSE(SafeFileOperations::copyItem(item, destination.file("forked.txt")));
    EXPECT_TRUE(log.contains("copied without some attributes")) << "the copy is warned of";
}

// Renames on the disk (a change of case included) take the item's "._" file along and no other.
TEST(SafeFileOperationsAppleDouble, RenamesOnExfatCarryTheItemsFileAndNoOther) {
    TempDir dir;
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    writeBytes(volume.file("Photo.jpg"), "picture");
    writeBytes(volume.file("._Photo.jpg"), macLayout("photo tags"));
    writeBytes(volume.file("other.jpg"), "other");
    writeBytes(volume.file("._other.jpg"), macLayout("other tags"));
    fs::create_directory(volume.file("Folder"));

    ASSERT_FALSE(SafeFileOperations::moveItem(volume.file("Photo.jpg"), volume.file("photo.jpg")));
    ASSERT_FALSE(SafeFileOperations::moveItem(volume.file("photo.jpg"), volume.file("Folder/renamed.jpg")));
    EXPECT_EQ(ExtendedAttributes::get(volume.file("Folder/renamed.jpg"), ExtendedAttributes::userTags), QByteArray("photo tags"));
    EXPECT_EQ(fileContents(volume.file("Folder/._renamed.jpg")), macLayout("photo tags"));
    EXPECT_EQ(volume.names(), (std::vector<std::string>{"._other.jpg", "Folder", "other.jpg"}));
    EXPECT_EQ(ExtendedAttributes::get(volume.file("other.jpg"), ExtendedAttributes::userTags), QByteArray("other tags"));
}

// Listings and the Trash's count show items, not their "._" files; an orphan is shown as it is.
// The Trash takes an item's "._" file with it.
TEST(SafeFileOperationsAppleDouble, ListingsAndTheTrashTreatAnItemsFileAsPartOfIt) {
    TempDir dir;
    const ScopedEnv dataHome("XDG_DATA_HOME", dir.file("data"));
    dir.write("folder/item.txt", "item");
    dir.write("folder/._item.txt", macLayout("tags"));
    dir.write("folder/._orphan.txt", "orphan");
    dir.write("folder/._", "two characters");
    const auto entries = FileSystems::defaultFileSystem()->contentsOf(pathOf(dir.file("folder")));
    ASSERT_TRUE(entries);
    std::vector<QString> names;
    for (const Path& entry : *entries) names.push_back(entry.name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<QString>{"._", "._orphan.txt", "item.txt"}));

    const Trash::Trashed trashed = Trash::moveToTrash(dir.file("folder/item.txt"));
    EXPECT_FALSE(fs::exists(dir.file("folder/._item.txt")));
    const std::string trashedName = fs::path(trashed.trashedPath).filename();
    EXPECT_EQ(fileContents(dir.file("data/Trash/files/._" + trashedName)), macLayout("tags"));
    EXPECT_EQ(TrashMaintenance::count({TrashDirectory::home()}), 1u);
    EXPECT_TRUE(fs::exists(dir.file("folder/._orphan.txt")));
}
