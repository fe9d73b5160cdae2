/*
 * Reads an item's attributes as a view, edits a mutable copy of it and passes that to the file
 * system's basic, Finder or POSIX update call. The outcome is then checked on disk with stat or
 * lstat, with raw extended attributes or with a freshly read view, so a write that does too much
 * shows as well as one that does too little. The basic update acts on a mutable copy with raised
 * changes, while the Finder update also writes from a plain view. Tests that store extended
 * attributes first skip where the temporary folder cannot hold them.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "models/FinderTag.h"
#include "platform/ExtendedAttributes.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "support/PathOf.h"
#include "files/Files.h"
#include "files/MutableAppleAttributes.h"
#include "files/MutableBasicAttributes.h"
#include "files/MutablePosixFileAttributes.h"
#include "files/PosixFileAttributeView.h"

using namespace tavrin;

namespace {

const std::shared_ptr<FileSystem>& fileSystem() { return FileSystems::defaultFileSystem(); }

// Compared to the nanosecond: a date that went through QDateTime comes back cut to milliseconds,
// so even a rewrite of the "same" date makes two values differ.
struct Times {
    struct timespec accessed;
    struct timespec modified;
    friend bool operator==(const Times& a, const Times& b) {
        return a.accessed.tv_sec == b.accessed.tv_sec && a.accessed.tv_nsec == b.accessed.tv_nsec &&
               a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
    }
};

// Uses lstat, so a link would report its own times. The check is an EXPECT because a gtest ASSERT
// needs a function returning void; after a failure the times are zero.
Times timesOf(const std::string& file) {
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0);
    return {status.st_atim, status.st_mtim};
}

// Dates with nanoseconds that a millisecond date cannot express.
void setTimes(const std::string& file, time_t accessed, time_t modified) {
    // utimensat fixes the order: access time first, modification time second.
    const struct timespec times[2] = {{accessed, 123456789}, {modified, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// An absent attribute and an empty one both come back as an empty array, so tests that care about
// absence call has_value() on the attribute itself.
QByteArray finderInfoOf(const std::string& file) {
    return ExtendedAttributes::get(file, ExtendedAttributes::finderInfo).value_or(QByteArray());
}

// 32 bytes with the given type and creator and every other byte non-zero, so that a write that
// loses bytes shows.
QByteArray finderInfoWith(const QByteArray& type, const QByteArray& creator) {
    // Both codes must be exactly four bytes: a shorter or longer one would change the length of
    // the array and shift the bytes behind it.
    QByteArray info(32, '\x01');
    info.replace(0, 4, type).replace(4, 4, creator);
    // Bytes 8 and 9 hold the Finder flags. They start clear so that a test sees exactly which bit
    // was set, such as 0x40 for invisible.
    info[8] = '\x00';
    info[9] = '\x00';
    return info;
}

// Returns the code of a thrown std::system_error, or 0 when the action returns normally. Another
// exception type is not caught here and fails the test through gtest.
int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::system_error& error) {
        return error.code().value();
    }
    return 0;
}

}  // namespace

TEST(BasicWriteBack, WritesOnlyAnEditableCopyWithChanges) {
    TempDir dir;
    const std::string file = dir.write("a.txt", "data");
    const Path path = pathOf(file);
    const auto view = fileSystem()->basicAttributes(path);
    // The view and this copy are taken before the dates on disk change. If either were written,
    // its older dates would replace the new ones and the comparison at the end would fail.
    const MutableBasicAttributes unchanged(*view);
    setTimes(file, 1000, 2000);
    const Times before = timesOf(file);

    // The view itself is accepted as an argument but is no editable copy, so it must write
    // nothing. The copy after it is editable, but no setter was called on it.
    fileSystem()->updateBasicAttributes(path, *view);
    fileSystem()->updateBasicAttributes(path, unchanged);
    EXPECT_EQ(timesOf(file), before);
}

TEST(BasicWriteBack, ChangedCopyWritesDatesAndFlagsKeepingTheRest) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt", "data");
    const Path path = pathOf(file);
    // Existing Finder info with non-zero filler lets the test prove that setting two flags leaves
    // the codes and the other bytes alone.
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, finderInfoWith("TEXT", "ttxt"));

    MutableBasicAttributes copy(*fileSystem()->basicAttributes(path));
    // The last three digits are milliseconds: 1600000000123 must land on disk as 1600000000
    // seconds and 123000000 nanoseconds.
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1'600'000'000'123, Qt::UTC);
    const QDateTime accessed = QDateTime::fromMSecsSinceEpoch(1'500'000'000'456, Qt::UTC);
    copy.setLastModifiedDate(modified);
    copy.setLastAccessedDate(accessed);
    copy.setInvisible(true);
    copy.setExtensionHidden(true);
    fileSystem()->updateBasicAttributes(path, copy);

    const Times written = timesOf(file);
    EXPECT_EQ(written.modified.tv_sec, 1'600'000'000);
    EXPECT_EQ(written.modified.tv_nsec, 123'000'000);
    EXPECT_EQ(written.accessed.tv_sec, 1'500'000'000);
    EXPECT_EQ(written.accessed.tv_nsec, 456'000'000);
    QByteArray expected = finderInfoWith("TEXT", "ttxt");
    expected[8] = '\x40';
    // The filler already put 0x01 in byte 25, and the hidden extension adds 0x10, giving 0x11. A
    // write that assigned the flag instead of adding it would leave 0x10.
    expected[25] = char(0x01 | 0x10);
    EXPECT_EQ(finderInfoOf(file), expected);
    const auto reread = fileSystem()->basicAttributes(path);
    EXPECT_TRUE(reread->isInvisible());
    EXPECT_TRUE(reread->isExtensionHidden());
}

TEST(BasicWriteBack, FlagOnlyChangeKeepsTheExactDatesAndAnAbsentFinderInfoStaysAbsent) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt", "data");
    const Path path = pathOf(file);
    setTimes(file, 1000, 2000);
    const Times before = timesOf(file);

    MutableBasicAttributes same(*fileSystem()->basicAttributes(path));
    // The item is already visible, so this asks for the state it has. Creating 32 bytes of Finder
    // info merely to store a clear flag would be a needless change to the file.
    same.setInvisible(false);
    fileSystem()->updateBasicAttributes(path, same);
    EXPECT_FALSE(ExtendedAttributes::get(file, ExtendedAttributes::finderInfo).has_value());
    // A name starting with "." hides the item whatever its flag: clearing a flag it lacks writes nothing.
    const std::string dotted = dir.write(".hidden");
    MutableBasicAttributes shown(*fileSystem()->basicAttributes(pathOf(dotted)));
    ASSERT_TRUE(shown.isInvisible());
    shown.setInvisible(false);
    fileSystem()->updateBasicAttributes(pathOf(dotted), shown);
    EXPECT_FALSE(ExtendedAttributes::get(dotted, ExtendedAttributes::finderInfo).has_value());

    MutableBasicAttributes hidden(*fileSystem()->basicAttributes(path));
    // This does write Finder info, but the dates must not go along with it. Rewriting the access
    // time from the view would turn 123456789 nanoseconds into 123000000.
    hidden.setExtensionHidden(true);
    fileSystem()->updateBasicAttributes(path, hidden);
    EXPECT_EQ(timesOf(file), before);
    EXPECT_TRUE(fileSystem()->basicAttributes(path)->isExtensionHidden());
}

TEST(BasicWriteBack, RaisedCopyOfAnEarlierViewRestoresIt) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt", "data");
    const Path path = pathOf(file);
    setTimes(file, 1000, 2000);
    // Kept from before the edit; the rollback below takes its values from here and not from the
    // disk.
    const auto earlier = fileSystem()->basicAttributes(path);

    MutableBasicAttributes edit(*earlier);
    edit.setLastModifiedDate(QDateTime::fromSecsSinceEpoch(5000, Qt::UTC));
    edit.setInvisible(true);
    edit.setExtensionHidden(true);
    fileSystem()->updateBasicAttributes(path, edit);

    MutableBasicAttributes rollback(*earlier);
    // No setter was called on this copy, so without raising the mark the update would skip it as
    // unchanged and the edit would stay on disk.
    rollback.raiseHasChanges();
    fileSystem()->updateBasicAttributes(path, rollback);
    const auto restored = fileSystem()->basicAttributes(path);
    // Compared as view dates and not as raw times, because the restored values went through
    // millisecond dates and the original nanoseconds are not expected back.
    EXPECT_EQ(restored->lastModifiedDate(), earlier->lastModifiedDate());
    EXPECT_EQ(restored->lastAccessedDate(), earlier->lastAccessedDate());
    EXPECT_FALSE(restored->isInvisible());
    EXPECT_FALSE(restored->isExtensionHidden());
}

TEST(BasicWriteBack, CreationDateCannotChangeAndMissingItemsThrow) {
    TempDir dir;
    const std::string file = dir.write("a.txt", "data");
    const Path path = pathOf(file);
    setTimes(file, 1000, 2000);
    const Times before = timesOf(file);

    MutableBasicAttributes kept(*fileSystem()->basicAttributes(path));
    // Setting the creation date to the value it already has is no change, so the update must
    // accept it.
    kept.setCreationDate(kept.creationDate());
    EXPECT_EQ(errorOf([&] { fileSystem()->updateBasicAttributes(path, kept); }), 0);

    MutableBasicAttributes changed(*fileSystem()->basicAttributes(path));
    changed.setCreationDate(QDateTime::fromSecsSinceEpoch(42, Qt::UTC));
    // A date that could be written is changed along with the one that cannot. The unchanged times
    // below prove that the refusal comes before any write, so no half of the edit is applied.
    changed.setLastModifiedDate(QDateTime::fromSecsSinceEpoch(5000, Qt::UTC));
    try {
        fileSystem()->updateBasicAttributes(path, changed);
        FAIL() << "expected an error";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ENOTSUP);
        // The text is the bare system message, with no prefix such as a path or an operation name;
        // adding one to the exception would break this check.
        EXPECT_STREQ(error.what(), "Operation not supported");
    }
    EXPECT_EQ(timesOf(file), before);

    ASSERT_EQ(::unlink(file.c_str()), 0);
    // The same copy was accepted above, so the error comes from the missing item and not from the
    // values.
    EXPECT_EQ(errorOf([&] { fileSystem()->updateBasicAttributes(path, kept); }), ENOENT);
}

TEST(FinderWriteBack, WritesTheCommentOnlyWhereItDiffers) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    // An XML comment on disk shows whether it was rewritten (we write the binary form).
    const QByteArray xmlComment = "<plist version=\"1.0\"><string>old</string></plist>";
    // The value of "present" serves for the comparison; on disk the comment is the XML text above,
    // which reads as "old". An empty optional means no comment.
    struct Case {
        std::optional<QString> present;
        std::optional<QString> wanted;
    };
    const Case cases[] = {
        {"old", "old"}, {"old", "new"}, {"old", std::nullopt}, {std::nullopt, "new"}, {std::nullopt, std::nullopt}};
    int index = 0;
    for (const Case& c : cases) {
        // The index is raised here, so the failure messages below count from 1: "item0" is
        // reported as 1.
        const std::string file = dir.write("item" + std::to_string(index++));
        const Path path = pathOf(file);
        if (c.present) ExtendedAttributes::set(file, ExtendedAttributes::finderComment, xmlComment);
        MutableAppleAttributes copy(*fileSystem()->finderAttributes(path));
        copy.setComments(c.wanted);
        fileSystem()->updateFinderAttributes(path, copy);

        EXPECT_EQ(Files::comment(path), c.wanted) << index;
        // Reading back "old" would not tell a skipped write from a rewritten one, so the raw bytes
        // must still be the XML.
        if (c.present == c.wanted && c.present) {
            EXPECT_EQ(ExtendedAttributes::get(file, ExtendedAttributes::finderComment), xmlComment);
        }
        // No code was set, so writing a comment must not create Finder info as a side effect.
        EXPECT_FALSE(ExtendedAttributes::get(file, ExtendedAttributes::finderInfo).has_value()) << index;
    }
}

TEST(FinderWriteBack, SetsAndClearsCodesKeepingTheOtherFinderInfoBytes) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt");
    const Path path = pathOf(file);
    // A comment is stored first to show that updates which change the codes leave it in place.
    Files::setComment(path, QString("kept"));

    MutableAppleAttributes set(*fileSystem()->finderAttributes(path));
    set.setTypeCode(QString("TEXT"));
    set.setCreatorCode(QString("ttxt"));
    fileSystem()->updateFinderAttributes(path, set);
    // With no Finder info on disk, the write creates all 32 bytes: the two codes in front and
    // zeros behind them.
    QByteArray expected(32, '\0');
    expected.replace(0, 8, "TEXTttxt");
    EXPECT_EQ(finderInfoOf(file), expected);

    // Puts non-zero filler on disk, since the zeros written above could not show whether the
    // second update keeps the other bytes.
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, finderInfoWith("TEXT", "ttxt"));
    MutableAppleAttributes clear(*fileSystem()->finderAttributes(path));
    // Clearing a code stores four zero bytes in its place and keeps the attribute. Those zeros
    // then read back as no code at all.
    clear.setCreatorCode(std::nullopt);
    fileSystem()->updateFinderAttributes(path, clear);
    EXPECT_EQ(finderInfoOf(file), finderInfoWith("TEXT", QByteArray(4, '\0')));
    EXPECT_EQ(Files::comment(path), "kept");
    EXPECT_FALSE(fileSystem()->finderAttributes(path)->creatorCode().has_value());
}

TEST(FinderWriteBack, CodeTextsBecomeTheirBytesOrQuestionMarks) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    // A code read as Mac Roman text is written back as the same four bytes.
    const std::string source = dir.write("source");
    // The literal is split before "a" because a hex escape takes in every hex digit that follows:
    // "\xFFa" would be read as one escape and not as two bytes.
    ExtendedAttributes::set(source, ExtendedAttributes::finderInfo, finderInfoWith("\x8E\xA5\xFF"
                                                                                   "a",
                                                                                   "abcd"));
    const auto sourceView = fileSystem()->finderAttributes(pathOf(source));

    const std::string file = dir.write("target");
    MutableAppleAttributes copy(*fileSystem()->finderAttributes(pathOf(file)));
    copy.setTypeCode(sourceView->typeCode());
    copy.setCreatorCode(QString("abc"));
    // The message is looked for on standard output, so capturing must start before the update and
    // end with the matching call that fetches the text.
    testing::internal::CaptureStdout();
    fileSystem()->updateFinderAttributes(pathOf(file), copy);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("FourCharCode: Can't initialize with 'abc'"),
              std::string::npos);
    EXPECT_EQ(finderInfoOf(file).left(8), QByteArray("\x8E\xA5\xFF"
                                                     "a????"));
}

TEST(FinderWriteBack, FieldsItDoesNotStoreLeaveTheDiskAsItWas) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt");
    const Path path = pathOf(file);
    QByteArray info = finderInfoWith("TEXT", "ttxt");
    info[8] = '\x08';  // stationery
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, info);
    // No tags were written, so this is normally an absent value. Comparing the optionals also
    // catches an empty tag list that was newly created.
    const auto before = ExtendedAttributes::get(file, ExtendedAttributes::userTags);

    MutableAppleAttributes copy(*fileSystem()->finderAttributes(path));
    copy.setTags({FinderTag("Work"), FinderTag("Red", Color("#FF3B30", "Red"))});
    copy.setLocked(true);
    copy.setNameLocked(true);
    // The stationery bit 0x08 is set on disk, so this asks for a real change. Finder info must
    // still match byte for byte, and the item must read back as stationery.
    copy.setStationary(false);
    copy.setKind(QString("Other kind"));
    copy.setLastBackupDate(QDateTime::currentDateTimeUtc());
    fileSystem()->updateFinderAttributes(path, copy);

    EXPECT_EQ(finderInfoOf(file), info);
    EXPECT_EQ(ExtendedAttributes::get(file, ExtendedAttributes::userTags), before);
    const auto reread = fileSystem()->finderAttributes(path);
    EXPECT_TRUE(reread->isStationary());
    EXPECT_FALSE(reread->isLocked());
    EXPECT_TRUE(reread->tags().isEmpty());
}

TEST(FinderWriteBack, CodeFailureIsLoggedAndThrownWhileCommentFailureThrowsAndStops) {
    TempDir dir;
    // A dangling link: its own view can be read, but nothing can be written through it.
    const std::string link = dir.file("link");
    // The link's target does not exist, so reading the link itself works while a write that
    // follows it fails.
    ASSERT_EQ(::symlink(dir.file("missing").c_str(), link.c_str()), 0);
    const Path path = pathOf(link);
    ASSERT_NE(fileSystem()->finderAttributes(path), nullptr);

    LogCapture log;
    MutableAppleAttributes codes(*fileSystem()->finderAttributes(path));
    codes.setCreatorCode(QString("abcd"));
    // The exact error number is left open; what counts is that the failure reaches the caller and
    // is logged once with the path.
    EXPECT_NE(errorOf([&] { fileSystem()->updateFinderAttributes(path, codes); }), 0);
    EXPECT_EQ(log.count("failed to save attributes. path=" + link + " error="), 1u);

    log.clear();
    MutableAppleAttributes comment(*fileSystem()->finderAttributes(path));
    // Both a comment and a code are set. The comment is written first, and its failure must end
    // the update: an attempt at the codes would fail too and leave the log line that is counted as
    // zero below.
    comment.setComments(QString("new"));
    comment.setCreatorCode(QString("abcd"));
    EXPECT_NE(errorOf([&] { fileSystem()->updateFinderAttributes(path, comment); }), 0);
    EXPECT_EQ(log.count("failed to save attributes"), 0u);
}

TEST(FinderWriteBack, ViewReadBeforeTheEditsRollsThemBack) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string file = dir.write("a.txt");
    const Path path = pathOf(file);
    Files::setComment(path, QString("old"));
    ExtendedAttributes::set(file, ExtendedAttributes::finderInfo, finderInfoWith("TEXT", "ttxt"));
    const auto before = fileSystem()->finderAttributes(path);

    MutableAppleAttributes edit(*fileSystem()->finderAttributes(path));
    edit.setComments(QString("new"));
    edit.setTypeCode(QString("APPL"));
    edit.setCreatorCode(std::nullopt);
    fileSystem()->updateFinderAttributes(path, edit);
    ASSERT_EQ(Files::comment(path), "new");

    // The view is passed as it was read, without a mutable copy or a raised mark. Unlike the basic
    // update, this one compares with the disk and writes what differs.
    fileSystem()->updateFinderAttributes(path, *before);
    EXPECT_EQ(Files::comment(path), "old");
    EXPECT_EQ(finderInfoOf(file), finderInfoWith("TEXT", "ttxt"));
}

TEST(FinderWriteBack, MissingItemThrows) {
    TempDir dir;
    const Path path = pathOf(dir.file("missing"));
    const std::string file = dir.write("a.txt");
    // Taken from a file that exists and left unedited, so the missing path must be reported even
    // when the copy holds no edits.
    const MutableAppleAttributes copy(*fileSystem()->finderAttributes(pathOf(file)));
    EXPECT_EQ(errorOf([&] { fileSystem()->updateFinderAttributes(path, copy); }), ENOENT);
}

TEST(PosixWriteBack, SetsTheSixBitsKeepingTheOthersAndTheOwner) {
    TempDir dir;
    const std::string file = dir.write("tool");
    // The sticky bit and the execute bits lie outside the six read and write bits, so they show
    // whether the update keeps what it does not manage.
    ASSERT_EQ(::chmod(file.c_str(), 01755), 0);
    const Path path = pathOf(file);
    const auto view = fileSystem()->posixAttributes(path);
    // The permissions amount to 0640. The owner and group names differ from the file's own and
    // must be ignored, not looked up or applied.
    MutablePosixFileAttributes values(QString("nobody-else"), QString("nogroup-else"),
                                      FilePermissions{FilePermissions::ownerRead, FilePermissions::ownerWrite,
                                                      FilePermissions::groupRead});
    fileSystem()->updatePosixAttributes(path, values);

    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // Removing the six bits (0666) from 01755 leaves 01111, and adding 0640 gives 01751.
    EXPECT_EQ(status.st_mode & 07777, 01751u);
    const auto reread = fileSystem()->posixAttributes(path);
    EXPECT_EQ(reread->owner(), view->owner());
    EXPECT_EQ(reread->group(), view->group());

    EXPECT_EQ(errorOf([&] { fileSystem()->updatePosixAttributes(pathOf(dir.file("missing")), values); }), ENOENT);
}

TEST(PosixWriteBack, ALinksOwnModeIsNotWrittenAndItsTargetIsLeftAlone) {
    TempDir dir;
    const std::string target = dir.write("private");
    // The link below asks for 0666. A chmod that followed it would open this private file to
    // everyone, so the mode is checked again at the end.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink("private", link.c_str()), 0);
    const Path path = pathOf(link);
    ASSERT_TRUE(fileSystem()->posixAttributes(path));
    const MutablePosixFileAttributes everyone(
        QString("root"), QString("root"),
        FilePermissions{FilePermissions::ownerRead, FilePermissions::ownerWrite, FilePermissions::groupRead,
                        FilePermissions::groupWrite, FilePermissions::globalRead, FilePermissions::globalWrite});

    try {
        fileSystem()->updatePosixAttributes(path, everyone);
        // ADD_FAILURE and not FAIL, which would leave the test at once: the checks on the target
        // still have to run.
        ADD_FAILURE() << "a link's permissions were reported written";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ENOTSUP);
        EXPECT_NE(std::string(error.what()).find("symbolic link"), std::string::npos) << error.what();
    }
    struct stat status {};
    // stat on the target and lstat on the link: together they show that the file kept its mode and
    // that the link was not replaced by a regular file.
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST(FinderWriteBack, AnAccessDateJustWrittenSurvivesTheFinderWriteBack) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    // A name that gives no kind: a reader would have to look at the contents to find one.
    const std::string file = dir.write("Letter", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    const Path path = pathOf(file);
    // Both dates lie far in the past. Where the mount keeps access times, reading the contents
    // would move the access date to the present, which the final check would notice.
    setTimes(file, 1000000000, 1000000500);

    // One apply: the basic view's dates first, then the Finder view's codes.
    MutableBasicAttributes dates(*fileSystem()->basicAttributes(path));
    const QDateTime accessed = QDateTime::fromMSecsSinceEpoch(1100000000250, Qt::UTC);
    dates.setLastAccessedDate(accessed);
    fileSystem()->updateBasicAttributes(path, dates);
    // Read after the dates are written, so both making this view and writing from it must leave
    // the contents unread.
    MutableAppleAttributes codes(*fileSystem()->finderAttributes(path));
    // The trailing space belongs to the code, which needs four characters.
    codes.setTypeCode(QString("PDF "));
    fileSystem()->updateFinderAttributes(path, codes);

    EXPECT_EQ(finderInfoOf(file).left(4), QByteArray("PDF "));
    const Times after = timesOf(file);
    EXPECT_EQ(after.accessed.tv_sec, 1100000000);
    EXPECT_EQ(after.accessed.tv_nsec, 250000000);
}

TEST(FinderWriteBack, AFoldersWindowRectangleIsNeverWrittenAsCodes) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string folder = dir.mkdir("folder");
    // The length is given because the bytes contain zeros, where a plain C string would end. They
    // are four big-endian 16-bit numbers: 40, 10, 300 and 600. In a folder they fill the eight
    // bytes that hold type and creator in a file.
    QByteArray info("\x00(\x00\n\x01,\x02X", 8);
    info += QByteArray(24, '\0');
    ExtendedAttributes::set(folder, ExtendedAttributes::finderInfo, info);
    const Path path = pathOf(folder);

    LogCapture log;
    MutableAppleAttributes codes(*fileSystem()->finderAttributes(path));
    codes.setTypeCode(QString("TEXT"));
    codes.setCreatorCode(QString("ttxt"));
    // The request is refused as a whole: the bytes stay as they were, and two codes produce one
    // log line and one exception.
    EXPECT_THROW(fileSystem()->updateFinderAttributes(path, codes), std::system_error);
    EXPECT_EQ(finderInfoOf(folder), info);
    EXPECT_EQ(log.count("failed to save attributes. path=" + folder), 1u);
}
