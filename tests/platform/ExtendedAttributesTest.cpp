/*
 * Checks ExtendedAttributes on an ordinary file system, where values are kept as user attributes
 * of the item itself. The first tests set, read and remove single values and tell a missing value
 * from an empty one and from a failure. The last one runs AttributeOfEntries over a folder, where
 * one object serves many entries in turn, and compares its two ways of reading.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ExtendedAttributes.h"
#include "platform/ExtendedAttributesOfEntries.h"
#include "platform/FileDescriptor.h"
#include "support/TempDir.h"

using namespace tavrin;

TEST(ExtendedAttributes, RoundTripsMissingAndEmptyValues) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt", "x");
    EXPECT_FALSE(ExtendedAttributes::get(file, "com.example.none").has_value());

    // The length is passed because the first byte is a NUL. The value also holds 0xFF, so it must
    // go through as bytes and not as text.
    const QByteArray bytes("\x00\x01\xffzz", 5);
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, bytes);
    EXPECT_EQ(ExtendedAttributes::get(file, ExtendedAttributes::finderInfo), bytes);

    // An empty value still exists: get has to return an optional that holds an empty array, not an
    // empty optional.
    ExtendedAttributes::set(file, "com.example.empty", QByteArray());
    auto empty = ExtendedAttributes::get(file, "com.example.empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    ExtendedAttributes::remove(file, ExtendedAttributes::finderInfo);
    EXPECT_FALSE(ExtendedAttributes::get(file, ExtendedAttributes::finderInfo).has_value());
}

TEST(ExtendedAttributes, StoresUnderTheUserNamespace) {
    // Linux lets ordinary programs store free attributes only under "user.", so the prefix is
    // added on the way in and callers use the Mac's name.
    EXPECT_EQ(ExtendedAttributes::linuxName("com.apple.FinderInfo"), "user.com.apple.FinderInfo");
}

TEST(ExtendedAttributes, RemovingOrWritingWhatCannotBeThrowsThePlatformError) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt");
    try {
        ExtendedAttributes::remove(file, "com.example.none");
        FAIL() << "expected an error";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENODATA);
    }
    EXPECT_THROW(ExtendedAttributes::set(dir.file("missing"), "com.example.x", "1"), std::system_error);
}

TEST(ExtendedAttributes, GetExistingReadsMissingAsNoneButThrowsOtherFailures) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt");
    // The file is there and only the attribute is missing, which is no error.
    EXPECT_FALSE(ExtendedAttributes::getExisting(file, ExtendedAttributes::finderInfo).has_value());
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, "abc");
    EXPECT_EQ(ExtendedAttributes::getExisting(file, ExtendedAttributes::finderInfo), QByteArray("abc"));
    // Here the file itself is missing, and that must not look like an item without metadata:
    // ENOENT is thrown.
    try {
        ExtendedAttributes::getExisting(dir.file("missing"), ExtendedAttributes::finderInfo);
        FAIL() << "expected an error";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
    }
}

// The walks list an entry's names before reading, asking for their length first while entries
// have none: whatever the entries before it held, each must answer what it holds.
TEST(ExtendedAttributes, EntriesListedFirstAnswerWhatEachHoldsWhateverCameBefore) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const QByteArray value("finder-info-bytes");
    struct Entry {
        const char* name;
        bool holds;
        int others;  // other attributes beside it; 40 of long names list more than fits at once
    };
    // The order matters: entries with and without the attribute alternate, and entries with no
    // attributes follow ones that have some. The 40 long names, with "user." and a closing NUL,
    // take 10 * 48 + 30 * 49 = 1950 bytes in a listing.
    const std::vector<Entry> entries = {{"none-1", false, 0}, {"holds-1", true, 0}, {"other-1", false, 1}, {"holds-2", true, 2}, {"none-2", false, 0}, {"none-3", false, 0}, {"many", true, 40}, {"many-others", false, 40}, {"holds-3", true, 0}};
    for (const Entry& entry : entries) {
        const std::string path = dir.write(entry.name, "x");
        if (entry.holds) ExtendedAttributes::set(path, ExtendedAttributes::finderInfo, value);
        for (int i = 0; i < entry.others; ++i)
            ExtendedAttributes::set(path, "com.example.a-rather-long-attribute-name-" + std::to_string(i), "y");
    }
    // One object for all entries and both rounds, so whatever it remembers from one entry is there
    // when it reads the next.
    const ExtendedAttributes::AttributeOfEntries attribute(ExtendedAttributes::finderInfo);
    std::error_code error;
    const FileDescriptor folder = FileDescriptor::openFolderAt(AT_FDCWD, dir.path().c_str(), 0, error);
    // In the second round none-1 comes after holds-3 and no longer first, so the object does not
    // start out fresh.
    for (int round = 0; round < 2; ++round) {
        for (const Entry& entry : entries) {
            // Zeroed for each entry, so bytes of the previous entry cannot pass for this one's
            // value.
            char read[64] = {};
            // Gives the value's length, 17 here, or -1 if the entry does not hold the attribute.
            const ssize_t listed = attribute.readIfListed(ExtendedAttributes::VolumeKind::userNames, folder.get(),
                                                          entry.name, read, sizeof read);
            EXPECT_EQ(listed, entry.holds ? value.size() : -1) << entry.name;
            if (entry.holds) {
                EXPECT_EQ(QByteArray(read, int(listed)), value) << entry.name;
            }
            // The descriptor takes over the number from openat and closes it at the end of each
            // pass.
            const FileDescriptor item(::openat(folder.get(), entry.name, O_RDONLY | O_CLOEXEC));
            const ssize_t opened = attribute.readOfOpened(ExtendedAttributes::VolumeKind::userNames, item.get(),
                                                          folder.get(), entry.name, read, sizeof read);
            EXPECT_EQ(opened, entry.holds ? value.size() : -1) << entry.name;
        }
    }
}
