/*
 * Drives applyChanges, which reads one item, writes its pending edits and reports the outcome,
 * mostly against a file system held in memory. The writes go in a fixed order, basic attributes,
 * Finder attributes, then the rename, and a failure ends the run there and puts back what was
 * already written. Where a test compares the recorded calls as well as the final item, a needless
 * write fails it just as a wrong one does. Two tests run the same work through a store, behind a
 * gate that holds the background writes, and three use real files.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "files/FileNameValidation.h"
#include "formatters/Dates.h"
#include "files/FileSystems.h"
#include "info_window/AcceptChanges.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/InfoWindowState.h"
#include "info_window/MemoryFileSystem.h"
#include "platform/ExtendedAttributes.h"
#include "platform/HeldItem.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/PathOf.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

using Item = MemoryFileSystem::Item;
using Call = MemoryFileSystem::Call;
using F = EditableField;
using Changes = std::map<EditableField, PendingValue>;

const QDateTime modifiedBefore = QDateTime::fromMSecsSinceEpoch(1'600'000'000'000, Qt::UTC);
const QDateTime accessedBefore = QDateTime::fromMSecsSinceEpoch(1'600'000'100'000, Qt::UTC);
const QDateTime newDate = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

// Built afresh on each call and used in two ways: Folder stores it as /f/a.txt, and the tests
// compare the item with it after a rollback. The comment is set although no edit here touches it,
// so that a write which loses it is noticed.
Item original() {
    Item item;
    item.modified = modifiedBefore;
    item.accessed = accessedBefore;
    item.comment = QStringLiteral("a note");
    item.type = QStringLiteral("TEXT");
    item.creator = QStringLiteral("ttxt");
    return item;
}

// /f/a.txt as `original()`, and its neighbour /f/b.txt.
struct Folder {
    // Must stay declared before the two paths: members are initialised in declaration order, and a
    // and b are made from this pointer.
    std::shared_ptr<MemoryFileSystem> fileSystem = std::make_shared<MemoryFileSystem>();
    Item neighbour;
    Path a;
    Path b;

    Folder() : a(fileSystem->path("/f/a.txt")), b(fileSystem->path("/f/b.txt")) {
        // The neighbour differs from original() in date and comment, so a write or rollback
        // landing on the wrong item shows. This copy is what /f/b.txt is later compared with.
        neighbour.modified = modifiedBefore.addDays(-3);
        neighbour.comment = QStringLiteral("the neighbour's");
        fileSystem->put("/f/a.txt", original());
        fileSystem->put("/f/b.txt", neighbour);
    }
};

const std::error_code io = std::make_error_code(std::errc::io_error);

}  // namespace

TEST(AcceptChanges, ANameAloneRenamesTheItemAndNothingElseIsWritten) {
    Folder folder;
    const ApplyOutcome outcome = applyChanges(folder.a, {{F::name, QStringLiteral("c.txt")}});
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.replacementPath, folder.fileSystem->path("/f/c.txt"));
    EXPECT_EQ(folder.fileSystem->calls(), std::vector<std::string>{"move"});
    EXPECT_EQ(folder.fileSystem->item("/f/c.txt"), original());
    EXPECT_FALSE(folder.fileSystem->item("/f/a.txt"));
}

TEST(AcceptChanges, FlagsAndCodesAloneApplyWithoutAReplacement) {
    Folder folder;
    // The flag belongs to the basic write and both codes share one Finder write, so three edits
    // make two calls. The empty type code removes TEXT, while R*ch takes the place of ttxt.
    const ApplyOutcome outcome = applyChanges(
        folder.a, {{F::invisible, true}, {F::typeCode, std::nullopt}, {F::creatorCode, QStringLiteral("R*ch")}});
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_FALSE(outcome.replacementPath);
    EXPECT_EQ(folder.fileSystem->calls(), (std::vector<std::string>{"basic", "finder"}));
    Item expected = original();
    expected.invisible = true;
    expected.type = std::nullopt;
    expected.creator = QStringLiteral("R*ch");
    EXPECT_EQ(folder.fileSystem->item("/f/a.txt"), expected);
}

// An unchanged name (its bytes the item's own) is no rename, and "none" for the access date
// leaves the date as it is: neither writes anything.
TEST(AcceptChanges, WhatChangesNothingWritesNothing) {
    Folder folder;
    const ApplyOutcome outcome =
        applyChanges(folder.a, {{F::name, QStringLiteral("a.txt")}, {F::accessed, std::nullopt}});
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_FALSE(outcome.replacementPath);
    EXPECT_TRUE(folder.fileSystem->calls().empty());
}

namespace {

// One failing apply and all that it should report. The fields are those of the failed step alone,
// not of the whole edit, and an empty list of failures means that the edit fails by itself,
// through its name.
struct FailureCase {
    const char* what;
    Changes changes;
    // The second value of a failure counts calls of that kind: 1 hits the apply's own write, 2 the
    // write that would put it back.
    std::vector<MemoryFileSystem::Failure> failures;
    ApplyStep step;
    std::vector<EditableField> fields;
    std::error_code error;
    // Holds the failed call and the rollback's writes too: "basic", "basic" is a write that
    // failed, then the one restoring the item.
    std::vector<std::string> calls;
    std::vector<ApplyStep> rolledBack;
};

std::vector<FailureCase> failureCases() {
    // Gives every writing step something to do, so the recorded calls show exactly how far an
    // apply came. Changes is a map and sorts its keys, so the order written here is lost; the
    // expected fields name invisible before modified.
    const Changes all = {{F::modified, newDate},
                         {F::invisible, true},
                         {F::typeCode, QStringLiteral("APPL")},
                         {F::name, QStringLiteral("c.txt")}};
    // Needs no injected failure: /f/b.txt already exists, so the move to that name fails by
    // itself.
    const auto exists = std::make_error_code(std::errc::file_exists);
    using S = ApplyStep;
    return {
        {"a failed basic write skips the rest",
         all,
         {{Call::basic, 1, io, true}},
         S::basicAttributes,
         {F::invisible, F::modified},
         io,
         {"basic", "basic"},
         {S::basicAttributes}},
        {"a failed Finder write puts back the basic one",
         all,
         {{Call::finder, 1, io, true}},
         S::finderAttributes,
         {F::typeCode},
         io,
         {"basic", "finder", "basic", "finder"},
         {S::basicAttributes, S::finderAttributes}},
        {"a failed rename puts back both writes",
         all,
         {{Call::move, 1, io}},
         S::rename,
         {F::name},
         io,
         {"basic", "finder", "move", "basic", "finder"},
         {S::basicAttributes, S::finderAttributes}},
        {"a name already taken",
         {{F::modified, newDate}, {F::name, QStringLiteral("b.txt")}},
         {},
         S::rename,
         {F::name},
         exists,
         {"basic", "move", "basic"},
         {S::basicAttributes}},
        {"a Finder write alone is all that is put back",
         {{F::creatorCode, std::nullopt}},
         {{Call::finder, 1, io, true}},
         S::finderAttributes,
         {F::creatorCode},
         io,
         {"finder", "finder"},
         {S::finderAttributes}},
        {"a name that cannot be given writes nothing",
         {{F::modified, newDate}, {F::name, QStringLiteral("x/y")}},
         {},
         S::nameCheck,
         {F::name},
         make_error_code(FileNameError::containsSeparator),
         {},
         {}},
    };
}

}  // namespace

// Each failure stops the apply at its step and leaves both items exactly as they were: what was
// written (the failed write's part included, the comment too) is put back from the reading made
// before the edits, and nothing of the neighbour is overwritten.
TEST(AcceptChanges, AFailureStopsAtItsStepAndPutsBackWhatWasWritten) {
    for (const FailureCase& c : failureCases()) {
        // A new folder for each case, because the injected failures, the count of calls and the
        // record of them belong to the file system object.
        Folder folder;
        for (const auto& failure : c.failures) folder.fileSystem->failAt(failure);
        LogCapture log;
        const ApplyOutcome outcome = applyChanges(folder.a, c.changes);
        ASSERT_FALSE(outcome.succeeded()) << c.what;
        const ApplyFailure& failure = *outcome.failure;
        EXPECT_EQ(failure.item, folder.a) << c.what;
        EXPECT_EQ(failure.step, c.step) << c.what;
        EXPECT_EQ(failure.fields, c.fields) << c.what;
        EXPECT_EQ(failure.error, c.error) << c.what;
        EXPECT_EQ(failure.rolledBack, c.rolledBack) << c.what;
        EXPECT_TRUE(failure.rollbackFailures.empty()) << c.what;
        EXPECT_EQ(folder.fileSystem->calls(), c.calls) << c.what;
        EXPECT_EQ(folder.fileSystem->item("/f/a.txt"), original()) << c.what;
        EXPECT_EQ(folder.fileSystem->item("/f/b.txt"), folder.neighbour) << c.what;
        EXPECT_FALSE(folder.fileSystem->item("/f/c.txt")) << c.what;
        EXPECT_TRUE(log.contains(("failed to apply changes. " + failure.logDescription()).toStdString())) << c.what;
    }
}

TEST(AcceptChanges, TheReportSaysWhichItemAndFieldFailedAndWhatWasPutBack) {
    Folder folder;
    folder.fileSystem->failAt({Call::move, 1, io});
    // The first Finder call is the apply's own write and succeeds; the second belongs to the
    // rollback that the failed move sets off. Its error differs from the move's, so the report
    // must keep the two apart.
    folder.fileSystem->failAt({Call::finder, 2, std::make_error_code(std::errc::permission_denied)});
    LogCapture log;
    const ApplyOutcome outcome = applyChanges(
        folder.a, {{F::invisible, true}, {F::typeCode, QStringLiteral("APPL")}, {F::name, QStringLiteral("c.txt")}});
    ASSERT_FALSE(outcome.succeeded());
    const ApplyFailure& failure = *outcome.failure;
    EXPECT_EQ(failure.rolledBack, std::vector<ApplyStep>{ApplyStep::basicAttributes});
    ASSERT_EQ(failure.rollbackFailures.size(), 1u);
    EXPECT_EQ(failure.rollbackFailures[0].first, ApplyStep::finderAttributes);

    const std::string denied = std::make_error_code(std::errc::permission_denied).message();
    EXPECT_TRUE(log.contains("unable to rename file. path=/f/a.txt destination=/f/c.txt error=" + io.message()));
    EXPECT_TRUE(log.contains("failed to rollback finder attributes. path=/f/a.txt error=" + denied));
    // Only the field of the failed step is named, although three were edited. The step put back
    // and the one that could not be are listed separately, the latter with its own error.
    EXPECT_EQ(failure.logDescription().toStdString(),
              "item=/f/a.txt step=rename fields=name error=" + io.message() +
                  " rolledBack=basic attributes rollbackFailed=finder attributes(" + denied + ")");
    // The message for the user calls the step "dates and flags" where the log says "basic
    // attributes". Only fragments are compared, which leaves the wording around them free to
    // change.
    const QString message = failure.message();
    EXPECT_TRUE(message.contains(QStringLiteral("“a.txt”"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("name"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("dates and flags"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(denied))) << message.toStdString();
}

TEST(AcceptChanges, AnItemThatCannotBeReadIsNotWritten) {
    Folder folder;
    // This path was never put into the file system, so the reading that precedes the writes fails.
    // The record of calls stays empty although a read was tried: it lists writes only.
    const Path gone = folder.fileSystem->path("/f/gone.txt");
    const ApplyOutcome outcome = applyChanges(gone, {{F::invisible, true}, {F::name, QStringLiteral("c.txt")}});
    ASSERT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.failure->step, ApplyStep::reading);
    EXPECT_EQ(outcome.failure->error, std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_TRUE(folder.fileSystem->calls().empty());
}

TEST(AcceptChanges, OwnerGroupAndPermissionEditsAreLoggedAsUnhandled) {
    Folder folder;
    LogCapture log;
    // These fields count as a success without any write, and the log is the only trace of them.
    // Text values are logged in quotes, permissions as digits, so globalRead appears as 04.
    const ApplyOutcome outcome = applyChanges(folder.a, {{F::owner, QStringLiteral("bob")},
                                                         {F::group, QStringLiteral("staff")},
                                                         {F::globalPermissions, FilePermissions::globalRead}});
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_TRUE(folder.fileSystem->calls().empty());
    EXPECT_EQ(log.count("unhandled update. item=/f/a.txt field=owner value=\"bob\""), 1u);
    EXPECT_EQ(log.count("unhandled update. item=/f/a.txt field=group value=\"staff\""), 1u);
    EXPECT_EQ(log.count("unhandled update. item=/f/a.txt field=globalPermissions value=04"), 1u);
}

namespace {

// A store over a window showing /f/a.txt of `folder`, whose writes wait until released.
struct Window {
    Folder folder;
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    // Counts the writes that have reached the gate. It is atomic because the background thread
    // raises it while the test's thread polls it without the mutex.
    std::atomic<int> waiting{0};
    Store<InfoWindowState> store{InfoWindowState()};

    Window() {
        store.dispatch(Initialized({folder.a}));
        folder.fileSystem->beforeWrite = [this] {
            // Counted before the wait, so a test can tell that a write has begun while it is still
            // held.
            ++waiting;
            std::unique_lock lock(mutex);
            // The condition is checked before sleeping and after each wakeup, so a write that
            // arrives once the gate is open passes straight through and a spurious wakeup does not
            // let one out early.
            released.wait(lock, [this] { return open; });
        };
    }
    // Runs after a failed assertion too, when a write may still be held. The gate has to open
    // first, or waitForDone would never return; the wait then keeps the mutex and the hook's
    // captured pointer alive until the last background task has ended.
    ~Window() {
        release();
        Dispatch::backgroundQueue().waitForDone();
    }

    void release() {
        {
            // Setting the flag under the mutex closes the gap between a writer's check of it and
            // its going to sleep, in which the notification would be lost.
            std::lock_guard lock(mutex);
            open = true;
        }
        released.notify_all();
    }
};

}  // namespace

// The writes run in the background: performing returns at once, a second apply waits for the
// first to end, and what the user edits meanwhile stays pending once the apply is reported.
TEST(AcceptChanges, AppliesOffTheMainThreadAndKeepsEditsMadeMeanwhile) {
    Window window;
    window.store.dispatch(FieldUpdated(F::invisible, true, std::nullopt));
    window.store.dispatch(FieldUpdated(F::name, QStringLiteral("c.txt"), std::nullopt));
    window.store.perform(AcceptChanges());
    EXPECT_TRUE(window.store.state().applying);
    // Reaching the gate while this loop still runs shows that the write is on another thread; on
    // this one it would block the test for good.
    ASSERT_TRUE(processEventsUntil([&] { return window.waiting > 0; }));

    window.store.dispatch(FieldUpdated(F::modified, newDate, std::nullopt));
    // Performed while the first apply is held, this one writes nothing: the calls checked below
    // contain a single "basic", from the invisible flag, and the new date is still pending at the
    // end.
    window.store.perform(AcceptChanges());
    window.release();
    ASSERT_TRUE(processEventsUntil([&] { return !window.store.state().applying; }));

    const InfoWindowState state = window.store.state();
    EXPECT_EQ(state.paths, std::vector<Path>{window.folder.fileSystem->path("/f/c.txt")});
    EXPECT_EQ(state.changes, (Changes{{F::modified, newDate}}));
    EXPECT_EQ(window.folder.fileSystem->calls(), (std::vector<std::string>{"basic", "move"}));
}

TEST(AcceptChanges, AFailedApplyIsReportedAndItsEditsStayPending) {
    Window window;
    // Opened beforehand, since nothing has to happen while the apply runs; the failing move alone
    // is of interest.
    window.release();
    window.folder.fileSystem->failAt({Call::move, 1, io});
    window.store.dispatch(FieldUpdated(F::name, QStringLiteral("c.txt"), std::nullopt));
    LogCapture log;
    window.store.perform(AcceptChanges());
    ASSERT_TRUE(processEventsUntil([&] { return !window.store.state().applying; }));
    EXPECT_EQ(window.store.state().changes, (Changes{{F::name, QStringLiteral("c.txt")}}));
    EXPECT_EQ(window.store.state().paths, std::vector<Path>{window.folder.a});
    EXPECT_TRUE(log.contains("failed to apply changes. path=/f/a.txt err=" + io.message()));
}

// On the machine's own file system: a taken name is never overwritten, a failed apply puts the
// dates back to the nanosecond, and an apply that changes only a flag keeps them so.
TEST(AcceptChanges, OnDiskATakenNameIsKeptAndAFlagKeepsTheExactDates) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string a = dir.write("a.txt", "mine");
    const std::string b = dir.write("b.txt", "theirs");
    // utimensat takes the access time first, then the modification time. QDateTime holds
    // milliseconds, so a date restored through it would come back as 123000000 nanoseconds instead
    // of 123456789; these fractions make such a loss visible.
    const struct timespec times[2] = {{1'500'000'000, 123456789}, {1'600'000'000, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, a.c_str(), times, 0), 0);

    const ApplyOutcome taken = applyChanges(pathOf(a), {{F::invisible, true}, {F::name, QStringLiteral("b.txt")}});
    ASSERT_FALSE(taken.succeeded());
    EXPECT_EQ(taken.failure->error, std::make_error_code(std::errc::file_exists));
    QFile theirs(QString::fromStdString(b));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(theirs.readAll(), QByteArray("theirs"));
    // The flag had been written before the rename failed, so finding it unset shows that it was
    // put back.
    EXPECT_FALSE(FileSystems::defaultFileSystem()->basicAttributes(pathOf(a))->isInvisible());

    // A new modification date written and then put back after the failed rename: the dates read,
    // to the nanosecond.
    const ApplyOutcome redated =
        applyChanges(pathOf(a), {{F::modified, newDate}, {F::accessed, newDate}, {F::name, QStringLiteral("b.txt")}});
    ASSERT_FALSE(redated.succeeded());
    // No code was edited, so the Finder step wrote nothing and has nothing to put back.
    EXPECT_EQ(redated.failure->rolledBack, std::vector<ApplyStep>{ApplyStep::basicAttributes});
    // Read with stat, not through the file system class, to see the full nanoseconds.
    struct stat putBack {};
    ASSERT_EQ(::stat(a.c_str(), &putBack), 0);
    EXPECT_EQ(putBack.st_atim.tv_sec, 1'500'000'000);
    EXPECT_EQ(putBack.st_atim.tv_nsec, 123456789);
    EXPECT_EQ(putBack.st_mtim.tv_sec, 1'600'000'000);
    EXPECT_EQ(putBack.st_mtim.tv_nsec, 987654321);

    const ApplyOutcome flagged = applyChanges(pathOf(a), {{F::invisible, true}});
    ASSERT_TRUE(flagged.succeeded());
    struct stat status {};
    ASSERT_EQ(::stat(a.c_str(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, 1'500'000'000);
    EXPECT_EQ(status.st_atim.tv_nsec, 123456789);
    EXPECT_EQ(status.st_mtim.tv_sec, 1'600'000'000);
    EXPECT_EQ(status.st_mtim.tv_nsec, 987654321);
    EXPECT_TRUE(FileSystems::defaultFileSystem()->basicAttributes(pathOf(a))->isInvisible());

    const ApplyOutcome renamed = applyChanges(pathOf(a), {{F::name, QStringLiteral("c.txt")}});
    ASSERT_TRUE(renamed.succeeded());
    EXPECT_EQ(renamed.replacementPath->posixPath(), dir.file("c.txt"));
    // The attribute written together with the invisible flag has travelled with the file to its
    // new name.
    EXPECT_TRUE(ExtendedAttributes::get(dir.file("c.txt"), ExtendedAttributes::finderInfo).has_value());
}

// The folder of the item shown swapped for a link to another folder holding a file of the same
// name (`mv d d.real; ln -s home d`) before Apply: nothing is written, renamed or re-dated there,
// and the alert says why.
TEST(AcceptChanges, AnItemWhosePathNowLeadsElsewhereIsRefused) {
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const std::string shown = dir.write("d/report.txt", "shown");
    const std::string mine = dir.write("home/report.txt", "mine");
    // Has to be taken before the folder is swapped: held() ties the path to the file it leads to
    // now, which is what the apply later compares against.
    const Path item = pathOf(shown).held();
    ASSERT_EQ(::rename(dir.file("d").c_str(), dir.file("d.real").c_str()), 0);
    // From here the shown path leads to home/report.txt, while the file that was shown lies in
    // d.real.
    ASSERT_EQ(::symlink(dir.file("home").c_str(), dir.file("d").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(mine.c_str(), &before), 0);

    const ApplyOutcome outcome = applyChanges(
        item, {{F::modified, newDate}, {F::typeCode, QStringLiteral("TEXT")}, {F::name, QStringLiteral("renamed.txt")}});
    ASSERT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.failure->error, HeldItem::movedOrReplaced());
    EXPECT_EQ(outcome.failure->message(), "\u201Creport.txt\u201D has been moved or replaced since it was shown");
    EXPECT_TRUE(outcome.failure->rollbackFailures.empty());
    struct stat after {};
    ASSERT_EQ(::stat(mine.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    // The type code would have created this attribute on the wrong file. The checks after it cover
    // both folders, as the rename must not reach the file that was moved away either.
    EXPECT_FALSE(ExtendedAttributes::get(mine, ExtendedAttributes::finderInfo).has_value());
    EXPECT_FALSE(std::filesystem::exists(dir.file("home/renamed.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("d.real/renamed.txt")));
}

// A name whose bytes are not UTF-8 reads as "caf\uFFFD.txt": that text carried back with another
// edit is the name unchanged, and the item keeps its own byte.
TEST(AcceptChanges, ANameThatIsNotUtf8IsNotRewrittenWithItsShownText) {
    TempDir dir;
    // The escape ends at the dot, so the name holds the single byte E9. In UTF-8 that byte opens a
    // sequence of three, which the dot cannot continue, so it is read as the replacement
    // character.
    const std::string own = dir.write("caf\xe9.txt", "mine");
    const Path item = pathOf(own);
    ASSERT_FALSE(item.hasExactName());
    EXPECT_TRUE(pathOf(dir.write("cafe.txt")).hasExactName());

    const ApplyOutcome outcome =
        applyChanges(item, {{F::name, item.name()}, {F::modified, newDate}});
    ASSERT_TRUE(outcome.succeeded());
    // The name edit is recognised as no rename, although its text encoded as UTF-8 (EF BF BD)
    // differs from the byte on disk. The date edit beside it is still applied.
    EXPECT_FALSE(outcome.replacementPath);
    EXPECT_TRUE(std::filesystem::exists(own));
    EXPECT_FALSE(std::filesystem::exists(dir.file("caf\uFFFD.txt")));
}

// A date past what the file system keeps is stored as its limit: the apply says so, naming the
// field and the date kept, and logs it; a date kept as asked is told of by nobody.
TEST(AcceptChanges, ADateKeptOtherwiseThanAskedIsTold) {
    Folder folder;
    const QDateTime limit = QDateTime(QDate(2446, 5, 10), QTime(22, 38, 55), Qt::UTC);
    folder.fileSystem->latestDate = limit;
    const QDateTime far = QDateTime(QDate(3027, 3, 4), QTime(12, 0), Qt::UTC);
    LogCapture log;
    const ApplyOutcome outcome = applyChanges(folder.a, {{F::modified, far}, {F::accessed, newDate}});
    ASSERT_TRUE(outcome.succeeded());
    // The apply still counts as a success. Each entry holds the field, the date asked for and the
    // date kept; the access date lies below the limit and is stored as asked, so it has no entry.
    ASSERT_EQ(outcome.datesStoredOtherwise,
              (std::vector<DateStoredOtherwise>{{F::modified, far, limit}}));
    const QString message = outcome.datesStoredOtherwise.front().message(folder.a);
    EXPECT_TRUE(message.contains("Modified")) << message.toStdString();
    EXPECT_TRUE(message.contains("\u201Ca.txt\u201D")) << message.toStdString();
    EXPECT_TRUE(message.contains(Dates::string(limit))) << message.toStdString();
    EXPECT_TRUE(log.contains("date stored otherwise than asked. path=/f/a.txt field=modified"));

    // The limit is still in force here, so the empty list comes from the date fitting under it.
    EXPECT_TRUE(applyChanges(folder.a, {{F::modified, newDate}}).datesStoredOtherwise.empty());
}
