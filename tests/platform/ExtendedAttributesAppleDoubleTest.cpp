/*
 * Checks that ExtendedAttributes finds and changes a Mac's metadata where a volume really keeps
 * it: in a "._" file beside the item on exFAT, or in the attributes a Samba server stores. The
 * tests lay down the stored bytes by hand with writeBytes and setRaw, go through get, set and
 * remove, then read the bytes back with bytesOf and raw. That way the stored layout is checked
 * apart from the code that wrote it. Where the volume or user attributes are not available, the
 * tests skip.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <system_error>

#include "formats/AppleDouble.h"
#include "platform/ExtendedAttributes.h"
#include "support/AppleDoubleLayout.h"
#include "support/ExfatVolume.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

// The stream is a temporary, flushed and closed at the end of the statement, so the bytes are in
// the file before the caller goes on. Existing content is replaced.
void writeBytes(const std::string& path, const QByteArray& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

QByteArray bytesOf(const std::string& path) { return fileContents(path); }

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
void setRaw(const std::string& path, const std::string& key, const QByteArray& value) {
    ASSERT_EQ(::lsetxattr(path.c_str(), key.c_str(), value.constData(), size_t(value.size()), 0), 0) << key;
}

// A missing attribute and an empty one both come back as an empty array. The buffer has 65536
// bytes, the most Linux allows for one value, so a value is never too long for it.
QByteArray raw(const std::string& path, const std::string& key) {
    QByteArray value(65536, '\0');
    const ssize_t size = ::lgetxattr(path.c_str(), key.c_str(), value.data(), size_t(value.size()));
    return size < 0 ? QByteArray() : value.left(qsizetype(size));
}

// Eight characters padded with NULs to 32 bytes, the fixed size of FinderInfo.
const QByteArray finderInfo = QByteArray("TEXTttxt").leftJustified(32, '\0');

}  // namespace

// A Mac's exFAT disk: the metadata is in "._" files, read and written through the usual calls.
TEST(ExtendedAttributesAppleDouble, ExfatKeepsMetadataInTheFileBesideEachItem) {
    TempDir dir;
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    const std::string item = volume.file("report.txt");
    const std::string other = volume.file("other.txt");
    writeBytes(item, "text");
    writeBytes(other, "other");
    // One written as the format's description lays it out, as a Mac leaves it.
    writeBytes(volume.file("._report.txt"), macLayout("mac tags"));
    writeBytes(volume.file("._other.txt"), macLayout("other tags"));
    // Kept to show later that changing one item's metadata leaves its neighbour's file alone, byte
    // for byte.
    const QByteArray othersBefore = bytesOf(volume.file("._other.txt"));

    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::finderInfo)->left(8), "TEXTttxt");
    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::userTags), QByteArray("mac tags"));
    EXPECT_FALSE(ExtendedAttributes::get(item, ExtendedAttributes::resourceFork)) << "the placeholder is no fork";
    EXPECT_EQ(ExtendedAttributes::length(item, ExtendedAttributes::userTags), 8);

    // Three changes in a row to one "._" file: each must carry over what the others wrote, and the
    // FinderInfo that none of them touches.
    ExtendedAttributes::set(item, ExtendedAttributes::finderComment, "a comment");
    ExtendedAttributes::set(item, ExtendedAttributes::resourceFork, "fork bytes");
    ExtendedAttributes::remove(item, ExtendedAttributes::userTags);
    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::finderComment), QByteArray("a comment"));
    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::resourceFork), QByteArray("fork bytes"));
    EXPECT_FALSE(ExtendedAttributes::get(item, ExtendedAttributes::userTags));
    EXPECT_EQ(ExtendedAttributes::get(item, ExtendedAttributes::finderInfo)->left(8), "TEXTttxt");
    // Decodes the file directly, so an error shared by set and get could not hide itself.
    const std::optional<AppleDouble> written = AppleDouble::decode(bytesOf(volume.file("._report.txt")));
    ASSERT_TRUE(written) << "what we write is a file a Mac reads";
    EXPECT_EQ(written->value(ExtendedAttributes::finderComment), QByteArray("a comment"));
    EXPECT_EQ(bytesOf(volume.file("._other.txt")), othersBefore);
    EXPECT_EQ(fileContents(item), "text");
    // A try block and not EXPECT_THROW, because the error code is checked too. FAIL returns from
    // the test and throws nothing, so the catch does not swallow it.
    try {
        ExtendedAttributes::remove(item, ExtendedAttributes::userTags);
        FAIL() << "removing what is not there";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENODATA);
    }

    // An item without one gets one; one emptied of everything goes.
    const std::string fresh = volume.file("fresh.txt");
    writeBytes(fresh, "");
    EXPECT_FALSE(ExtendedAttributes::get(fresh, ExtendedAttributes::finderInfo));
    ExtendedAttributes::set(fresh, ExtendedAttributes::finderInfo, finderInfo);
    EXPECT_EQ(ExtendedAttributes::get(fresh, ExtendedAttributes::finderInfo), finderInfo);
    EXPECT_TRUE(std::filesystem::exists(volume.file("._fresh.txt")));
    // FinderInfo was the only value, so removing it leaves nothing to store and the "._" file has
    // to go as well.
    ExtendedAttributes::remove(fresh, ExtendedAttributes::finderInfo);
    EXPECT_FALSE(std::filesystem::exists(volume.file("._fresh.txt")));
    EXPECT_EQ(volume.names(), (std::vector<std::string>{"._other.txt", "._report.txt", "fresh.txt", "other.txt", "report.txt"}))
        << "no temporary file is left behind";

    // A "._" file of no item is nobody's metadata, and a missing item has none.
    EXPECT_FALSE(ExtendedAttributes::get(volume.file("gone.txt"), ExtendedAttributes::finderInfo));
    EXPECT_THROW(ExtendedAttributes::set(volume.file("gone.txt"), ExtendedAttributes::finderInfo, finderInfo), std::system_error);
}

TEST(ExtendedAttributesAppleDouble, BadFilesOnExfatReadAsNoMetadata) {
    TempDir dir;
    const ExfatVolume volume(dir);
    if (!volume.usable()) GTEST_SKIP() << volume.reason();
    const QByteArray good = macLayout("tags");
    // Damaged variants of one good file. In this layout the header takes 26 bytes and each of the
    // two table entries 12, so the data starts at 26 + 24 = 50, or 0x32. The second entry, the
    // fork's, has its offset at byte 42 and its length at 46.
    const std::pair<const char*, QByteArray> cases[] = {
        {"zero length", QByteArray()},
        {"truncated", good.left(60)},
        {"looping table", [&] {
             // The copy detaches from good on the first write, so the next case starts from
             // undamaged bytes again.
             QByteArray b = good;
             put32(b, 42, 0x32);  // the fork over the FinderInfo
             return b;
         }()},
        {"oversized", [&] {
             QByteArray b = good;
             // Added in 32 bits, an offset and this length wrap around: 0x32 + 0xFFFFFFFF gives
             // 0x31, which would pass a simple check against the file's end.
             put32(b, 46, 0xFFFFFFFF);
             return b;
         }()},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        writeBytes(volume.file("item"), "x");
        writeBytes(volume.file("._item"), bytes);
        EXPECT_FALSE(ExtendedAttributes::get(volume.file("item"), ExtendedAttributes::finderInfo));
        EXPECT_FALSE(ExtendedAttributes::get(volume.file("item"), ExtendedAttributes::userTags));
    }
    // The file from the last case has to go first, or no folder could be created under its name.
    std::filesystem::remove(volume.file("._item"));
    std::filesystem::create_directory(volume.file("._item"));
    EXPECT_FALSE(ExtendedAttributes::get(volume.file("item"), ExtendedAttributes::finderInfo)) << "a folder";
    EXPECT_THROW(ExtendedAttributes::set(volume.file("item"), ExtendedAttributes::finderInfo, finderInfo), std::system_error)
        << "a folder of that name is not replaced";
    EXPECT_TRUE(std::filesystem::is_directory(volume.file("._item")));
}

// A Samba share's folder on the server (vfs_fruit with streams_xattr) keeps what a Mac client
// writes in attributes of its own, laid out here as the server stores them.
TEST(ExtendedAttributesAppleDouble, ServerCarriersAreReadAndWrittenInPlace) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string streamItem = dir.write("stream.txt", "x");
    const std::string netatalkItem = dir.write("netatalk.txt", "x");

    // 60 bytes with the FinderInfo at 16 to 47. The NUL appended below makes 61.
    QByteArray afpInfo(60, '\0');
    // The length is given because the fourth byte is a NUL, at which a plain string would end.
    afpInfo.replace(0, 4, QByteArray("AFP\0", 4));
    put32(afpInfo, 4, 0x00000100);
    put32(afpInfo, 8, 0x1234);  // the server's own file id, kept
    afpInfo.replace(16, 32, finderInfo);
    afpInfo.append('\0');  // the stream's extra NUL
    setRaw(streamItem, "user.DosStream.AFP_AfpInfo:$DATA", afpInfo);
    // Here the bytes EF 80 A2, UTF-8 for U+F022, stand where the next line has a plain colon. Both
    // spellings must be found under the usual attribute name. The stored values end in a NUL that
    // get must take off.
    setRaw(streamItem, "user.DosStream.com.apple.metadata\xEF\x80\xA2kMDItemFinderComment:$DATA", QByteArray("comment\0", 8));
    setRaw(streamItem, "user.DosStream.com.apple.metadata:_kMDItemUserTags:$DATA", QByteArray("tags\0", 5));

    QByteArray metadata = macLayout("tags");
    // Cuts at 50 + 32 = 82 bytes. The table has to agree: the FinderInfo's length at 34 becomes
    // 32, and the fork's offset and length become 0.
    metadata.truncate(0x32 + 32);  // a header and FinderInfo, the fork entry emptied
    put32(metadata, 34, 32);
    put32(metadata, 42, 0);
    put32(metadata, 46, 0);
    setRaw(netatalkItem, "user.org.netatalk.Metadata", metadata);
    // The attribute has no room for a fork, so the server's fork lies in a "._" file and get must
    // combine the two places.
    writeBytes(dir.file("._netatalk.txt"), [] {
        AppleDouble file;
        file.setValue(ExtendedAttributes::resourceFork, "server fork");
        return file.encode();
    }());

    EXPECT_EQ(ExtendedAttributes::get(streamItem, ExtendedAttributes::finderInfo), finderInfo);
    EXPECT_EQ(ExtendedAttributes::get(streamItem, ExtendedAttributes::finderComment), QByteArray("comment"));
    EXPECT_EQ(ExtendedAttributes::get(streamItem, ExtendedAttributes::userTags), QByteArray("tags"));
    EXPECT_EQ(ExtendedAttributes::get(netatalkItem, ExtendedAttributes::finderInfo)->left(8), "TEXTttxt");
    EXPECT_EQ(ExtendedAttributes::get(netatalkItem, ExtendedAttributes::resourceFork), QByteArray("server fork"));

    const QByteArray changed = QByteArray("APPLaplt").leftJustified(32, '\0');
    ExtendedAttributes::set(streamItem, ExtendedAttributes::finderInfo, changed);
    ExtendedAttributes::set(streamItem, ExtendedAttributes::finderComment, "new");
    ExtendedAttributes::set(netatalkItem, ExtendedAttributes::finderInfo, changed);
    ExtendedAttributes::set(netatalkItem, ExtendedAttributes::resourceFork, "new fork");

    // Only bytes 16 to 47 may differ. The 16 before them, with the file id, and the 13 after them,
    // with the final NUL, must be the server's own.
    const QByteArray storedInfo = raw(streamItem, "user.DosStream.AFP_AfpInfo:$DATA");
    EXPECT_EQ(storedInfo.mid(16, 32), changed);
    EXPECT_EQ(storedInfo.left(16), afpInfo.left(16));
    EXPECT_EQ(storedInfo.mid(48), afpInfo.mid(48));
    // Stored under the same spelling as before, with the NUL put back: three characters, four
    // bytes.
    EXPECT_EQ(raw(streamItem, "user.DosStream.com.apple.metadata\xEF\x80\xA2kMDItemFinderComment:$DATA"), QByteArray("new\0", 4));
    EXPECT_EQ(raw(streamItem, "user.com.apple.FinderInfo"), QByteArray()) << "nothing a Mac client never reads";
    const QByteArray storedMetadata = raw(netatalkItem, "user.org.netatalk.Metadata");
    EXPECT_EQ(storedMetadata.mid(0x32, 32), changed);
    // The first 50 bytes are header and table. As FinderInfo keeps its size, nothing in them has
    // to change.
    EXPECT_EQ(storedMetadata.left(0x32), metadata.left(0x32));
    EXPECT_EQ(ExtendedAttributes::get(netatalkItem, ExtendedAttributes::resourceFork), QByteArray("new fork"));
}

// On a server's folder the fork is looked for in the "._" file, which must never be followed or
// read unless it is a regular file.
TEST(ExtendedAttributesAppleDouble, AFileBesideThatIsNoRegularFileIsNeverOpened) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    // A valid file, so that a write that followed the link would have something to change; the
    // last check compares its bytes.
    const std::string target = dir.write("target", macLayout("tags"));
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // The fifo is the case that could hang: opening one for reading waits until somebody opens it
    // for writing, and here nobody does.
    const Case cases[] = {
        {"link", [&](const std::string& at) { ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0); }},
        {"fifo", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"folder", [](const std::string& at) { std::filesystem::create_directory(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string item = dir.write(std::string(c.what) + ".txt", "x");
        // 61 bytes, the size built in the test above. With this attribute the item counts as one
        // stored by a server.
        setRaw(item, "user.DosStream.AFP_AfpInfo:$DATA", QByteArray(61, '\0'));
        c.make(dir.file(std::string("._") + c.what + ".txt"));
        EXPECT_FALSE(ExtendedAttributes::get(item, ExtendedAttributes::resourceFork));
        EXPECT_THROW(ExtendedAttributes::set(item, ExtendedAttributes::resourceFork, "fork"), std::system_error);
    }
    EXPECT_EQ(bytesOf(target), macLayout("tags"));
}
