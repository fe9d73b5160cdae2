/*
 * Tests the attribute views a FileSystem gives for an item (basic, POSIX, Finder and all of them
 * combined) against real files in a temporary folder. Tests prepare items with system calls and
 * raw extended attributes, then compare what the views answer: sizes, permissions, owners, Finder
 * flags, tags and kinds. Others check which properties follow later changes, how links are
 * treated, and that looking at an item neither moves its access date nor blocks on a pipe. Tests
 * that need extended attributes or privileges skip themselves where these are not available.
 */
#include "platform/ExtendedAttributes.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "files/FileSystem.h"
#include "support/PathOf.h"
#include "files/Files.h"
#include "files/FullAttributeView.h"
#include "files/ItemAttributes.h"
#include "files/PlistBytes.h"
#include "files/SyncedPreferences.h"
#include "support/WithoutFileAccessOverride.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace tavrin;

namespace {

// Builds a 32-byte FinderInfo block: type in bytes 0 to 3, creator in bytes 4 to 7, and zeros
// wherever nothing is set. Both codes must have four readable bytes; no terminator is looked for,
// so four zero bytes can stand for "no code".
QByteArray finderInfo(const char* type, const char* creator, uint8_t flagsHigh = 0, uint8_t extendedLow = 0) {
    QByteArray info(32, '\0');
    for (int i = 0; i < 4; ++i) {
        info[i] = type[i];
        info[4 + i] = creator[i];
    }
    // Byte 8 is the high byte of the flags: the cases below use 0x08 for stationery and 0x40 for
    // invisible. In byte 25, 0x10 hides the extension.
    info[8] = char(flagsHigh);
    info[25] = char(extendedLow);
    return info;
}

// The start of a PDF document: a kind only the contents tell when the name has no extension.
const QByteArray pdfContents = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";

// An access date long past, which reading would move on a file system mounted with relatime, and
// nanoseconds that a millisecond date cannot express.
constexpr struct timespec oldAccess = {1000000000, 123456789};

// The first entry is the access date, the second the modification date. The latter is 500 seconds
// later because relatime moves an access date that is older than the last modification, so any
// ordinary read would show.
void setOldAccessDate(const std::string& file) {
    const struct timespec times[2] = {oldAccess, {1000000500, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// lstat reads only the inode, so the check does not itself move the date. The nanoseconds are
// compared too, which catches a date that was moved and then put back with less precision.
void expectOldAccessDate(const std::string& file) {
    struct stat status {};
    ASSERT_EQ(::lstat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, oldAccess.tv_sec);
    EXPECT_EQ(status.st_atim.tv_nsec, oldAccess.tv_nsec);
}

// Every property of every view of the item, and the helpers that read views.
void lookAtEverything(FileSystem& fs, const Path& item) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    const auto all = fs.allAttributes(item);
    ASSERT_TRUE(all);
    const auto basic = fs.basicAttributes(item);
    const auto posix = fs.posixAttributes(item);
    const auto finder = fs.finderAttributes(item);
    ASSERT_TRUE(basic && posix && finder);
    // The combined view is also a view of each kind, so every getter runs once through it and once
    // through the separate view. The casts give both pointers the one type the list needs.
    for (const BasicAttributeView* view : {static_cast<const BasicAttributeView*>(all.get()), basic.get()}) {
        (void)view->creationDate(), (void)view->lastModifiedDate(), (void)view->lastAccessedDate();
        (void)view->isDirectory(), (void)view->isSymbolicLink(), (void)view->isRegularFile(), (void)view->isOther();
        (void)view->isInvisible(), (void)view->isExtensionHidden(), (void)view->totalSize();
    }
    for (const PosixFileAttributeView* view : {static_cast<const PosixFileAttributeView*>(all.get()), posix.get()})
        (void)view->owner(), (void)view->group(), (void)view->permissions();
    for (const AppleAttributeView* view : {static_cast<const AppleAttributeView*>(all.get()), finder.get()}) {
        (void)view->comments(), (void)view->commentsWhenRead(), (void)view->isStationary(), (void)view->icon();
        (void)view->creatorCode(), (void)view->typeCode(), (void)view->tags(), (void)view->kind();
        (void)view->isLocked(), (void)view->isNameLocked(), (void)view->isAlias(), (void)view->isPackage();
        (void)view->lastBackupDate(), (void)view->dataSize(), (void)view->resourceSize();
        (void)view->hasExtendedAttribute(ExtendedAttributes::resourceFork);
        (void)view->extendedAttribute(ExtendedAttributes::finderInfo);
    }
    (void)Files::type(item);
    (void)Files::dates(item);
}

class AttributeViewsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no files are shared between them. dir must
    // be declared before config, whose initializer calls dir.file().
    FileSystem& fs = *FileSystems::defaultFileSystem();
    TempDir dir;
    // The Finder's labels come from the configuration folder: keep the user's out of it.
    ScopedEnv config{"XDG_CONFIG_HOME", dir.file("config")};
};

TEST_F(AttributeViewsTest, TotalSizes) {
    dir.write("folder/a", QByteArray(100, 'a'));
    dir.write("folder/sub/.b", QByteArray(200, 'b'));
    dir.mkdir("empty");
    mkfifo(dir.file("fifo").c_str(), 0600);
    dir.write("file", QByteArray(500, 'f'));
    // A link adds its own length (7 bytes), never what it points to.
    symlink("../file", dir.file("folder/sub/link").c_str());

    // 100 bytes of a, 200 of the hidden .b in the subfolder and 7 for the link text "../file" make
    // 307. The 500 bytes the link leads to are left out.
    EXPECT_EQ(fs.basicAttributes(pathOf(dir.file("folder")))->totalSize(), (FileSize{307, 307}));
    EXPECT_EQ(fs.basicAttributes(pathOf(dir.file("empty")))->totalSize(), (FileSize{0, 0}));
    const auto fifo = fs.basicAttributes(pathOf(dir.file("fifo")));
    // A pipe has no size to tell, which is kept apart from the zero of an empty folder.
    EXPECT_EQ(fifo->totalSize(), FileSize::Unknown);
    EXPECT_TRUE(fifo->isOther());
    const auto file = fs.basicAttributes(pathOf(dir.file("file")));
    EXPECT_EQ(file->totalSize().actual, 500);
    EXPECT_TRUE(file->isRegularFile());
    EXPECT_FALSE(file->isOther());

    const auto folder = fs.finderAttributes(pathOf(dir.file("folder")));
    EXPECT_EQ(folder->dataSize(), (FileSize{307, 307}));
    // A folder's data size is the total of its contents, but it has no resource size at all, not
    // even zero.
    EXPECT_FALSE(folder->resourceSize().has_value());
}

TEST_F(AttributeViewsTest, ResourceForkSizes) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string path = dir.write("forked", QByteArray(500, 'd'));
    ExtendedAttributes::set(path, ExtendedAttributes::resourceFork, QByteArray(300, 'r'));
    dir.write("folder/plain", QByteArray(10, 'p'));
    ExtendedAttributes::set(dir.file("folder/plain"), ExtendedAttributes::resourceFork, QByteArray(5, 'r'));

    const auto view = fs.allAttributes(pathOf(path));
    EXPECT_EQ(view->dataSize().actual, 500);
    ASSERT_TRUE(view->resourceSize().has_value());
    EXPECT_EQ(view->resourceSize()->actual, 300);
    // The total counts both forks: 500 bytes of data and 300 of resources make 800.
    EXPECT_EQ(view->totalSize().actual, 800);
    EXPECT_TRUE(view->hasExtendedAttribute(ExtendedAttributes::resourceFork));
    EXPECT_EQ(view->extendedAttribute(ExtendedAttributes::resourceFork)->size(), 300);
    EXPECT_FALSE(view->hasExtendedAttribute("com.example.none"));
    // Forks of files inside a folder count as well: 10 + 5 = 15.
    EXPECT_EQ(fs.basicAttributes(pathOf(dir.file("folder")))->totalSize(), (FileSize{15, 15}));
    // No fork gives no value rather than a size of 0.
    EXPECT_FALSE(fs.finderAttributes(pathOf(dir.write("plain")))->resourceSize().has_value());
}

TEST_F(AttributeViewsTest, Permissions) {
    const std::string path = dir.write("file");
    // Sets the set-user-ID bit and rwxr-xr-x. The view keeps only the read and write bits: 0755
    // without the three execute bits is 0644, and the leading 4 is dropped too.
    chmod(path.c_str(), 04755);
    const auto posix = fs.posixAttributes(pathOf(path));
    EXPECT_EQ(posix->permissions(), (FilePermissions{FilePermissions::ownerRead, FilePermissions::ownerWrite,
                                                     FilePermissions::groupRead, FilePermissions::globalRead}));
    EXPECT_EQ(posix->permissions().rawValue(), 0644u);
}

TEST_F(AttributeViewsTest, OwnerWithoutAnAccountName) {
    const std::string path = dir.write("file");
    // Giving a file to another user takes privileges, so an ordinary test run skips here. The
    // number is meant to be an id that no account has.
    if (lchown(path.c_str(), 54321, 54321) != 0) GTEST_SKIP() << "cannot give a file away without privileges";
    const auto posix = fs.posixAttributes(pathOf(path));
    EXPECT_EQ(posix->owner(), "????");
    EXPECT_EQ(posix->group(), "????");
    // The temporary folder belongs to the user running the test, which shows that the question
    // marks are not given for every owner.
    EXPECT_NE(fs.posixAttributes(pathOf(dir.path()))->owner(), "????");
}

TEST_F(AttributeViewsTest, FinderInfoFlagsAndCodes) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    struct Case {
        const char* label;
        QByteArray info;
        bool stationery;
        std::optional<QString> type;
        std::optional<QString> creator;
        bool invisible;
        bool extensionHidden;
    };
    // Codes, invisibility and the hidden extension need the full 32 bytes, while stationery needs
    // only byte 8 to be there. So the 9-byte case with 0x48, which sets both flags, is stationery
    // but not invisible, and the 8-byte case ends just before the flags and has neither. Bytes
    // past the 32nd change nothing.
    const Case cases[] = {
        {"codes and stationery", finderInfo("TEXT", "ttxt", 0x08), true, "TEXT", "ttxt", false, false},
        {"invisible, hidden extension", finderInfo("\0\0\0\0", "\0\0\0\0", 0x40, 0x10), false, std::nullopt,
         std::nullopt, true, true},
        // Too short to be FinderInfo: only the stationery bit is read from what is there.
        {"only 8 bytes", finderInfo("TEXT", "ttxt", 0x08).left(8), false, std::nullopt, std::nullopt, false, false},
        {"9 bytes, stationery", finderInfo("TEXT", "ttxt", 0x48).left(9), true, std::nullopt, std::nullopt, false, false},
        {"longer than 32 bytes", finderInfo("TEXT", "ttxt", 0x40) + "extra", false, "TEXT", "ttxt", true, false},
        {"3 bytes", QByteArray("TEX"), false, std::nullopt, std::nullopt, false, false},
        {"empty", QByteArray(), false, std::nullopt, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The label is also the file name, so labels must be unique and hold no slash. None may
        // start with a dot either, as that alone would make the file invisible.
        const std::string path = dir.write(c.label);
        ExtendedAttributes::set(path, ExtendedAttributes::finderInfo, c.info);
        const auto view = fs.allAttributes(pathOf(path));
        ASSERT_TRUE(view);
        EXPECT_EQ(view->isStationary(), c.stationery);
        EXPECT_EQ(view->typeCode(), c.type);
        EXPECT_EQ(view->creatorCode(), c.creator);
        EXPECT_EQ(view->isInvisible(), c.invisible);
        EXPECT_EQ(view->isExtensionHidden(), c.extensionHidden);
        EXPECT_FALSE(view->isNameLocked());
        EXPECT_FALSE(view->lastBackupDate().has_value());
    }
    // A leading dot hides a file that has no FinderInfo.
    EXPECT_TRUE(fs.basicAttributes(pathOf(dir.write(".dotted")))->isInvisible());
}

TEST_F(AttributeViewsTest, TagsAreTheLabelsAndTheOtherTagsTheItemCarries) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string path = dir.write("tagged");
    // A stored tag is a name, optionally followed by a line break and a color number. "Green"
    // comes without a number yet must have a color, which it can only get from the label of that
    // name; "Nonesuch" matches no label and stays without one.
    ExtendedAttributes::set(path, ExtendedAttributes::userTags, binaryPlistOfTexts({"Red\n6", "Nonesuch", "Green"}));
    const QSet<FinderTag> tags = fs.finderAttributes(pathOf(path))->tags();
    ASSERT_EQ(tags.size(), 3);
    QStringList names;
    for (const FinderTag& tag : tags) {
        names << tag.name();
        EXPECT_EQ(tag.color().has_value(), tag.name() != "Nonesuch");
    }
    // A QSet has no fixed order, so the names are sorted before they are compared.
    names.sort();
    EXPECT_EQ(names, QStringList({"Green", "Nonesuch", "Red"}));

    // The header of a binary property list with no usable content after it. Such an attribute
    // counts as no tags and does not make the view fail.
    ExtendedAttributes::set(path, ExtendedAttributes::userTags, QByteArray("bplist00\xff\xff", 10));
    EXPECT_TRUE(fs.finderAttributes(pathOf(path))->tags().isEmpty());
}

// The view is made first and the file changed afterwards. The comment and the stationery flag must
// then show the new state, while the modification date, invisibility, type code, data size and
// commentsWhenRead keep what was read at the start.
TEST_F(AttributeViewsTest, LiveAndFrozenProperties) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    const Path file = pathOf(dir.write("file"));
    Files::setComment(file, QString("before"));
    const auto view = fs.allAttributes(file);
    const QDateTime modified = view->lastModifiedDate();

    Files::setComment(file, QString("after"));
    // One write sets both flags, 0x40 and 0x08, and the type code. That isStationary then turns
    // true while isInvisible and typeCode stay as they were shows which of them are read anew.
    ExtendedAttributes::set(file.posixPath(), ExtendedAttributes::finderInfo, finderInfo("TEXT", "ttxt", 0x48));
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, file.posixPath().c_str(), times, 0);
    QFile(QString::fromStdString(file.posixPath())).resize(42);

    EXPECT_EQ(view->comments(), QString("after"));
    EXPECT_EQ(view->commentsWhenRead(), QString("before"));
    EXPECT_TRUE(view->isStationary());
    EXPECT_EQ(view->lastModifiedDate(), modified);
    EXPECT_FALSE(view->isInvisible());
    EXPECT_FALSE(view->typeCode().has_value());
    // The file was empty when the view was made; a live size would be 42.
    EXPECT_EQ(view->dataSize().actual, 0);
}

// The basic and combined views cannot be had for a link whose target is missing, but the POSIX and
// Finder views describe the link itself and can. The last line shows that the item must still
// exist: a path with nothing at it gets no POSIX view.
TEST_F(AttributeViewsTest, DanglingLink) {
    symlink("missing", dir.file("dangling").c_str());
    const Path link = pathOf(dir.file("dangling"));
    EXPECT_FALSE(fs.basicAttributes(link));
    EXPECT_FALSE(fs.allAttributes(link));
    ASSERT_TRUE(fs.posixAttributes(link));
    const auto finder = fs.finderAttributes(link);
    ASSERT_TRUE(finder);
    EXPECT_FALSE(finder->isAlias());
    EXPECT_FALSE(fs.posixAttributes(pathOf(dir.file("missing"))));
}

TEST_F(AttributeViewsTest, KindsAndIcons) {
    dir.mkdir("folder");
    dir.write("notes.txt", "text");
    const auto folder = fs.finderAttributes(pathOf(dir.file("folder")));
    // Icon names are the MIME type with a dash for the slash: inode/directory gives
    // inode-directory.
    EXPECT_EQ(folder->icon().themeName, "inode-directory");
    const auto text = fs.finderAttributes(pathOf(dir.file("notes.txt")));
    ASSERT_TRUE(text->kind().has_value());
    EXPECT_FALSE(text->kind()->isEmpty());
    EXPECT_EQ(text->icon().themeName, "text-plain");
}

TEST_F(AttributeViewsTest, LookingAtAnItemNeverMovesItsAccessDate) {
    // Names that give no kind, as classic Mac files have: only the contents tell it.
    const std::string names[] = {"Letter", "data.bin", "archive.dat"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string file = dir.write(name, pdfContents);
        // Must follow the write and come before the first look, so that any read in between shows
        // as a moved date.
        setOldAccessDate(file);
        lookAtEverything(fs, pathOf(file));
        // Its owner may read it without moving the date, and so the kind comes from the contents.
        EXPECT_EQ(fs.finderAttributes(pathOf(file))->icon().themeName, "application-pdf");
        // Checked last so that it also covers the read the icon lookup above has just made.
        expectOldAccessDate(file);
    }
}

TEST_F(AttributeViewsTest, AnotherUsersFileIsKnownByItsNameAlone) {
    // Only its owner (or a privileged process) may read a file without moving its access date.
    const std::string file = dir.write("Letter", pdfContents);
    if (::lchown(file.c_str(), 54321, 54321) != 0) GTEST_SKIP() << "cannot give a file away without privileges";
    // Has to be done while the privileges are still held: setting chosen dates on a file is
    // reserved to its owner or a privileged process, and the file now belongs to someone else.
    setOldAccessDate(file);
    {
        WithoutOwnerOverride asAnotherUser;
        // Makes sure the situation under test really exists: opening with O_NOATIME must be
        // refused with EPERM. If it succeeds or fails for another reason, the test would prove
        // nothing and is skipped.
        const int probe = ::open(file.c_str(), O_RDONLY | O_NOATIME);
        // Saved at once, since later calls may overwrite errno.
        const int refusal = errno;
        if (probe >= 0) ::close(probe);
        if (probe >= 0 || refusal != EPERM) GTEST_SKIP() << "the owner check of O_NOATIME cannot be met here";
        lookAtEverything(fs, pathOf(file));
        // The name "Letter" has no extension to go by and the contents may not be read, so only
        // the generic type is left.
        EXPECT_EQ(fs.finderAttributes(pathOf(file))->icon().themeName, "application-octet-stream");
    }
    expectOldAccessDate(file);
}

TEST_F(AttributeViewsTest, AFileSwappedForAPipeNeverHoldsTheReader) {
    // Another user swaps a file whose kind only its contents tell with a pipe, over and over. A
    // reader that opened the pipe to sniff it would wait for a writer for good.
    const std::string file = dir.write("Sample", pdfContents);
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // Both renames go through this descriptor, and so do the opens that free a stuck reader, so it
    // stays open until both threads are joined.
    const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    std::atomic<bool> stop = false;
    // RENAME_EXCHANGE swaps the two names in one step, so "Sample" exists at every moment, either
    // as the PDF or as the pipe. That is why a read that finds nothing counts as a failure.
    std::thread swapper([&] {
        while (!stop) ::renameat2(folder, "Sample", folder, "pipe", RENAME_EXCHANGE);
    });
    std::atomic<bool> finished = false;
    std::atomic<int> failures = 0;
    std::thread reader([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            const auto attributes = ItemAttributes::read(file, "Sample");
            // A failed read becomes an empty name, which matches neither accepted type and so is
            // counted below.
            const QString type = attributes ? attributes->mimeType.name() : QString();
            if (type != "application/pdf" && type != "inode/fifo") ++failures;
        }
        finished = true;
    });
    // The reader stops by itself after 2 seconds. If it has not finished after 10, it is taken to
    // be stuck in an open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!finished && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Must be recorded before the loop below, which frees the reader and so lets finished become
    // true in either case.
    const bool heldByAPipe = !finished;
    // Ending the swaps first keeps the two names still while the pipe is looked for.
    stop = true;
    swapper.join();
    // A reader waiting in a pipe's open is let go by a writer coming and going.
    while (!finished) {
        // The swaps may have stopped with the pipe under either name, so both are tried.
        for (const char* name : {"Sample", "pipe"}) {
            // With O_NONBLOCK, opening a pipe for writing fails at once when no reader is there,
            // so this thread cannot get stuck as well. If the name is the PDF, it is opened
            // without O_TRUNC and closed unchanged.
            const int writer = ::openat(folder, name, O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Both threads must be joined before the test returns, because destroying a std::thread that
    // is still joinable ends the program. The expectations therefore come after this.
    reader.join();
    ::close(folder);
    EXPECT_FALSE(heldByAPipe) << "the reader waited on a pipe";
    EXPECT_EQ(failures, 0) << "reads that found neither the file's kind nor a pipe";
}

TEST_F(AttributeViewsTest, AFolderHasNoCodes) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    // A folder from a Mac keeps its window's rectangle where a file keeps type and creator; its
    // flags are where a file's are.
    const std::string folder = dir.mkdir("From a Mac");
    // The length is given because the literal contains zero bytes and would otherwise end at the
    // first one.
    QByteArray info("\x00(\x00\n\x01,\x02X", 8);
    // 8 + 2 + 22 bytes make the full 32, with 0x40, the invisible flag, at byte 8.
    info += QByteArray("\x40\x00", 2) + QByteArray(22, '\0');
    ExtendedAttributes::set(folder, ExtendedAttributes::finderInfo, info);
    const auto view = fs.allAttributes(pathOf(folder));
    ASSERT_TRUE(view);
    // The first eight bytes are not zero, so reading them as for a file would give codes.
    // isInvisible being true shows that the block was read and only the codes were left out.
    EXPECT_FALSE(view->typeCode().has_value());
    EXPECT_FALSE(view->creatorCode().has_value());
    EXPECT_TRUE(view->isInvisible());
}

// Linux allows no user extended attributes on a symbolic link, so any comment, tag, code or fork
// found here could only have come from following it to the target.
TEST_F(AttributeViewsTest, ALinksFinderViewIsTheLinksOwn) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    // The target carries a comment, stationery, a tag, codes and a fork; the link carries nothing.
    const std::string target = dir.write("target.txt", "data");
    Files::setComment(pathOf(target), QString("the target's"));
    ExtendedAttributes::set(target, ExtendedAttributes::finderInfo, finderInfo("TEXT", "ttxt", 0x08));
    ExtendedAttributes::set(target, ExtendedAttributes::userTags, binaryPlistOfTexts({"Red\n6"}));
    ExtendedAttributes::set(target, ExtendedAttributes::resourceFork, QByteArray(40, 'r'));
    ASSERT_EQ(::symlink("target.txt", dir.file("link").c_str()), 0);
    const Path link = pathOf(dir.file("link"));

    const auto view = fs.allAttributes(link);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isSymbolicLink());
    EXPECT_FALSE(view->comments().has_value());
    EXPECT_FALSE(view->commentsWhenRead().has_value());
    EXPECT_FALSE(view->isStationary());
    EXPECT_TRUE(view->tags().isEmpty());
    EXPECT_FALSE(view->typeCode().has_value());
    EXPECT_FALSE(view->creatorCode().has_value());
    EXPECT_FALSE(view->resourceSize().has_value());
    EXPECT_FALSE(view->hasExtendedAttribute(ExtendedAttributes::resourceFork));
    EXPECT_FALSE(view->extendedAttribute(ExtendedAttributes::finderInfo).has_value());
    // Asks through Files as well, since the checks above went through the view only.
    EXPECT_FALSE(Files::comment(link).has_value());
    // The target's own view is untouched by all this.
    EXPECT_EQ(fs.finderAttributes(pathOf(target))->comments(), QString("the target's"));
}

TEST_F(AttributeViewsTest, TagNamesMatchLabelsSpeltInEitherCanonicalForm) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    const QString decomposedLabel = QString::fromUtf8("E\xCC\x81te\xCC\x81");  // "Été", accents apart
    const QString composedLabel = QString::fromUtf8("Caf\xC3\xA9");            // "Café", accent joined
    // Written before any tag is read, into the folder that the fixture sets as XDG_CONFIG_HOME.
    // One label is decomposed and the other composed; "Plain" is on no file and must not turn up.
    writeSyncedTagList(dir.file("config"), {{decomposedLabel, 2}, {composedLabel, 2}, {"Plain", 2}});
    const std::string file = dir.write("tagged");
    // Each name is stored in the opposite form to its label: "Été" composed and "Café" decomposed,
    // the latter with a color number. "Other" matches no label and keeps its own spelling.
    ExtendedAttributes::set(
        file, ExtendedAttributes::userTags,
        binaryPlistOfTexts({QString::fromUtf8("\xC3\x89t\xC3\xA9"), QString::fromUtf8("Cafe\xCC\x81\n2"), "Other"}));
    QStringList names;
    for (const FinderTag& tag : fs.finderAttributes(pathOf(file))->tags()) names << tag.name();
    names.sort();
    // Each tag is the label, as the label spells it.
    EXPECT_EQ(names, QStringList({composedLabel, decomposedLabel, "Other"}));
}

}  // namespace
