/*
 * Runs the info window's commands against an item in a MemoryFileSystem and checks the resulting
 * edits, clipboard text, renames and open sheets. A command is performed on the InfoWindowState
 * store; where it opens a sheet, the test finds it among the window's children, works its controls
 * and waits until the answer has reached the store. The second store, of GlobalState, keeps the
 * sheets that are open, and its activeWindows must be empty again once a sheet has ended. Work may
 * finish on the background queue or in the event loop, so tests wait for a condition or drain both
 * before they check.
 */
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include "app/ApplicationEvents.h"
#include "app/GlobalState.h"
#include "files/ui/Dialogs.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/InfoWindowState.h"
#include "info_window/MemoryFileSystem.h"
#include "info_window/ui/CloneCodes.h"
#include "info_window/ui/CopyAttribute.h"
#include "info_window/ui/DateAdjusterSheet.h"
#include "info_window/ui/DatePickerSheetController.h"
#include "info_window/ui/RenameItems.h"
#include "info_window/ui/UpdateDate.h"
#include "rename/RenameDialogEvents.h"
#include "rename/ExecuteReadiness.h"
#include "rename/ui/RenameDialog.h"
#include "store/Store.h"
#include "support/EventLoop.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

using F = EditableField;

// Whether the global state let the sheet go: it is deleted later, which a test's own event loop
// only does when told to.
template <typename T>
bool deleted(const QPointer<T>& sheet) {
    // A null receiver means all objects, so other deletions that are waiting are carried out here
    // too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return sheet.isNull();
}
using Changes = std::map<EditableField, PendingValue>;

// Three dates in three different years, so a sheet that starts from the wrong field's date is
// noticed. They fall on whole seconds and have no fraction to lose.
const QDateTime created = QDateTime::fromMSecsSinceEpoch(1'500'000'000'000, Qt::UTC);
const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1'600'000'000'000, Qt::UTC);
const QDateTime accessed = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

// An info window showing /f/a.txt of an in-memory file system, with its store and a global
// store of its own.
struct InfoWindowTest : ::testing::Test {
    std::shared_ptr<MemoryFileSystem> fileSystem = std::make_shared<MemoryFileSystem>();
    QWidget window;
    Store<InfoWindowState> store{InfoWindowState()};
    Store<GlobalState> globalStore{GlobalState{}};

    void SetUp() override {
        MemoryFileSystem::Item item;
        item.creation = created;
        item.modified = modified;
        item.accessed = accessed;
        item.type = QStringLiteral("TEXT");
        item.creator = QStringLiteral("ttxt");
        // The item is put in place before Initialized names its path, so the store does not point
        // at a path without an item.
        fileSystem->put("/f/a.txt", item);
        window.show();
        store.dispatch(Initialized({fileSystem->path("/f/a.txt")}));
    }
    void TearDown() override {
        // The presenter is set for the whole process; left in place, one test's answer would serve
        // the next test's dialogs.
        Dialogs::setPresenter({});
        // Background work is finished before the stores and the window, which are members, are
        // destroyed.
        Dispatch::backgroundQueue().waitForDone();
    }

    // The sheets of type T open on the window now.
    template <typename T>
    std::vector<T*> sheets() const {
        std::vector<T*> open;
        // Sheets are direct children of the window. One that was closed but not yet deleted is
        // still a child, and the visibility test leaves it out.
        for (T* sheet : window.findChildren<T*>(QString(), Qt::FindDirectChildrenOnly))
            if (sheet->isVisible()) open.push_back(sheet);
        return open;
    }
};

}  // namespace

TEST_F(InfoWindowTest, UpdateDateOpensTheSheetForTheFieldAndTurnsItsAnswerIntoAnEdit) {
    // start is the date the sheet must open with, and adjust chooses between the two kinds of
    // sheet. The name and the type code are no dates, so nothing may open for them.
    struct Case {
        EditableField field;
        bool adjust;
        const char* sheet;  // none for a field that is not a date
        std::optional<QDateTime> start;
    };
    for (const Case& c : {
             Case{F::created, false, "picker", created},
             Case{F::modified, false, "picker", modified},
             Case{F::accessed, false, "picker", accessed},
             Case{F::created, true, "adjuster", created},
             Case{F::modified, true, "adjuster", modified},
             Case{F::accessed, true, "adjuster", accessed},
             Case{F::name, false, nullptr, std::nullopt},
             Case{F::typeCode, true, nullptr, std::nullopt},
         }) {
        const std::string what = caseName(c.field).toStdString() + (c.adjust ? " adjusted" : " set");
        // Drops the edits of the case before, so that the wait for this field below cannot be met
        // by an old entry.
        store.dispatch(StateReset());
        store.perform(UpdateDate(c.field, c.adjust, &window, &globalStore));
        // No events are processed in between, so the sheet has to be open by the time perform()
        // returns.
        const auto pickers = sheets<DatePickerSheetController>();
        const auto adjusters = sheets<DateAdjusterSheet>();
        if (!c.sheet) {
            EXPECT_TRUE(pickers.empty() && adjusters.empty()) << what;
            continue;
        }
        QDialog* sheet = nullptr;
        if (QByteArray(c.sheet) == "picker") {
            ASSERT_EQ(pickers.size(), 1u) << what;
            EXPECT_EQ(pickers[0]->field(), c.field) << what;
            EXPECT_EQ(pickers[0]->originalValue(), c.start) << what;
            sheet = pickers[0];
            EXPECT_EQ(sheet->windowModality(), Qt::WindowModal) << what;
            auto* day = sheet->findChild<QDateEdit*>("datePicker");
            // Moves the day so that the answer differs from the date the item already has.
            day->setDate(day->date().addDays(1));
            QTest::mouseClick(sheet->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        } else {
            ASSERT_EQ(adjusters.size(), 1u) << what;
            // The adjuster knows its date by a TimestampType, so the field is converted before the
            // two are compared.
            EXPECT_EQ(adjusters[0]->type(), timestampType(c.field)) << what;
            EXPECT_EQ(adjusters[0]->value(), c.start) << what;
            sheet = adjusters[0];
            EXPECT_EQ(sheet->windowModality(), Qt::WindowModal) << what;
            sheet->findChild<QSpinBox*>("dayStepper")->setValue(1);
            QTest::mouseClick(sheet->findChild<QPushButton*>("applyButton"), Qt::LeftButton);
        }
        // The answer takes some turns of the event loop to become an edit, and ASSERT ends the
        // test if it never does, as the at() below needs the entry.
        ASSERT_TRUE(processEventsUntil([&] { return store.state().changes.contains(c.field); })) << what;
        EXPECT_TRUE(valueAs<QDateTime>(store.state().changes.at(c.field))) << what;
        // Both kinds of sheet derive from QDialog, so this one search covers them.
        ASSERT_TRUE(processEventsUntil([&] { return sheets<QDialog>().empty(); })) << what;
        EXPECT_TRUE(globalStore.state().activeWindows.empty()) << what;
    }
}

// The picker announces its closing itself and the command announces the end of the sheet: the
// controller is held once and let go once.
TEST_F(InfoWindowTest, ACancelledSheetRedrawsAndIsLetGoOnce) {
    for (bool adjust : {false, true}) {
        store.perform(UpdateDate(F::modified, adjust, &window, &globalStore));
        auto open = sheets<QDialog>();
        ASSERT_EQ(open.size(), 1u);
        // The sheet deletes itself later, and the QPointer turns null when that has happened.
        QPointer<QDialog> sheet = open[0];
        EXPECT_EQ(globalStore.state().activeWindows.size(), 1u);
        // A cancelled sheet leaves no edit behind, so the rise of this number is what shows that a
        // redraw was asked for.
        const int64_t before = store.state().interfaceVersion;
        QTest::mouseClick(sheet->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        EXPECT_GT(store.state().interfaceVersion, before);
        EXPECT_TRUE(store.state().changes.empty());
        // Checked straight after the click: the global store lets the sheet go at once, and its
        // deletion alone comes later.
        EXPECT_TRUE(globalStore.state().activeWindows.empty());
        ASSERT_TRUE(processEventsUntil([&] { return deleted(sheet); }));
    }
}

// An adjuster works by offsets and needs a date to count from, so it does not open for a missing
// one. A picker can set a first date and opens with nullopt as its original value.
TEST_F(InfoWindowTest, NoAdjusterOpensWithoutADateToStartFrom) {
    // A copy of the item without its creation date, put back under the same path so that the
    // command finds the changed one.
    MemoryFileSystem::Item undated = *fileSystem->item("/f/a.txt");
    undated.creation = std::nullopt;
    fileSystem->put("/f/a.txt", undated);
    store.perform(UpdateDate(F::created, true, &window, &globalStore));
    EXPECT_TRUE(sheets<QDialog>().empty());
    store.perform(UpdateDate(F::created, false, &window, &globalStore));
    const auto pickers = sheets<DatePickerSheetController>();
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(pickers[0]->originalValue(), std::nullopt);
    pickers[0]->reject();
}

namespace {

// The chosen codes go to a real file on the disk, shownType to the in-memory item. A code that is
// nullopt is missing there.
struct CloneCase {
    const char* what;
    std::function<void(Store<InfoWindowState>&)> perform;
    std::optional<QByteArray> chosenType;
    std::optional<QByteArray> chosenCreator;
    std::optional<QString> shownType;
    // An entry holding nullopt is an edit that clears the code, while an absent entry means no
    // edit at all.
    Changes expected;
};

// Picks the command by number: 0 for the type, 1 for the creator, 2 for both.
void performClone(Store<InfoWindowState>& store, int which) {
    if (which == 0) store.perform(CloneFileType());
    if (which == 1) store.perform(CloneCreator());
    if (which == 2) store.perform(CloneTypeAndCreator());
}

}  // namespace

// The chosen item's codes become pending edits, judged against the shown item (type TEXT or
// none, creator ttxt): a code the shown item already has is no edit.
TEST_F(InfoWindowTest, TheCloneCommandsMakeTheChosenItemsCodesPending) {
    // The file to clone from is a real one, because its codes are read from an extended attribute;
    // the item that receives them stays in memory.
    TempDir dir;
    SKIP_WITHOUT_USER_XATTRS(dir);
    const auto type = [](int w) { return [w](Store<InfoWindowState>& s) { performClone(s, w); }; };
    // The shown creator is ttxt, so cloning ttxt gives an empty map, while cloning from a file
    // without a creator gives an entry that clears it. In the last case neither item has a type,
    // so the creator R*ch is the single edit.
    const std::vector<CloneCase> cases = {
        {"a type", type(0), "APPL", "ttxt", QStringLiteral("TEXT"), {{F::typeCode, QStringLiteral("APPL")}}},
        {"the same creator", type(1), "APPL", "ttxt", QStringLiteral("TEXT"), {}},
        {"no creator", type(1), "APPL", std::nullopt, QStringLiteral("TEXT"), {{F::creatorCode, std::nullopt}}},
        {"both, a creator without a type",
         type(2),
         std::nullopt,
         "R*ch",
         QStringLiteral("TEXT"),
         {{F::typeCode, std::nullopt}, {F::creatorCode, QStringLiteral("R*ch")}}},
        {"both, onto an item without a type",
         type(2),
         std::nullopt,
         "R*ch",
         std::nullopt,
         {{F::creatorCode, QStringLiteral("R*ch")}}},
    };
    for (const CloneCase& c : cases) {
        // The description is part of the file name, so each case has a file of its own and no
        // attribute is left from the one before.
        const std::string chosen = dir.write(std::string("chosen-") + c.what);
        if (c.chosenType || c.chosenCreator) {
            // The attribute is 32 bytes long, with the type in bytes 0 to 3 and the creator in
            // bytes 4 to 7. A missing code stays four zero bytes.
            QByteArray info(32, '\0');
            info.replace(0, 4, c.chosenType.value_or(QByteArray(4, '\0')));
            info.replace(4, 4, c.chosenCreator.value_or(QByteArray(4, '\0')));
            ASSERT_EQ(::setxattr(chosen.c_str(), "user.com.apple.FinderInfo", info.constData(), 32, 0), 0);
        }
        MemoryFileSystem::Item shown = *fileSystem->item("/f/a.txt");
        shown.type = c.shownType;
        fileSystem->put("/f/a.txt", shown);
        // Answers the open panel at once in place of a dialog. The path is captured by value
        // because the presenter is stored beyond this statement, and the two checks pin the
        // options the command asks for.
        Dialogs::setPresenter([chosen](const OpenPanelOptions& options, const OpenPanelCompletion& completion) {
            EXPECT_TRUE(options.canChooseDirectories);
            EXPECT_FALSE(options.allowsMultipleSelection);
            completion(ModalResponse::ok, {QUrl::fromLocalFile(QString::fromStdString(chosen))});
        });
        store.dispatch(StateReset());
        c.perform(store);
        processPendingEvents();
        // The whole map is compared, so an edit to some other field would fail the case as well.
        EXPECT_EQ(store.state().changes, c.expected) << c.what;
    }

    // A cancelled panel must end the command without an edit, even for the command that would set
    // both codes.
    Dialogs::setPresenter(
        [](const OpenPanelOptions&, const OpenPanelCompletion& completion) { completion(ModalResponse::cancel, {}); });
    store.dispatch(StateReset());
    store.perform(CloneTypeAndCreator());
    processPendingEvents();
    EXPECT_TRUE(store.state().changes.empty());
}

TEST_F(InfoWindowTest, CopyAttributePutsItsTextOnTheClipboardOrLeavesIt) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text to wait against: the copy has arrived once the clipboard holds something else.
    clipboard->setText(QStringLiteral("before"));
    store.perform(CopyAttribute(CopyableAttribute::hfsPath));
    ASSERT_TRUE(processEventsUntil([&] { return clipboard->text() != QStringLiteral("before"); }));
    // The path /f/a.txt in the older notation: the volume's name first, then the parts joined by
    // colons.
    EXPECT_EQ(clipboard->text(), QStringLiteral("Memory:f:a.txt"));

    store.perform(CopyAttribute(CopyableAttribute::creator));
    ASSERT_TRUE(processEventsUntil([&] { return clipboard->text() == QStringLiteral("ttxt"); }));

    // The item was set up with neither a version nor a backup date, so these two commands have no
    // text to offer and must not empty the clipboard.
    clipboard->setText(QStringLiteral("kept"));
    store.perform(CopyAttribute(CopyableAttribute::shortVersion));
    store.perform(CopyAttribute(CopyableAttribute::backupDate));
    // There is no change to wait for here, so both the background work and the events are drained
    // first; an immediate check would pass before the commands had done anything.
    Dispatch::backgroundQueue().waitForDone();
    processPendingEvents();
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
}

TEST_F(InfoWindowTest, RenameItemsRenamesTheShownItemByTheSheetsRule) {
    store.perform(RenameItems(&window, &globalStore));
    const auto dialogs = sheets<rename::RenameDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    QPointer<rename::RenameDialog> dialog = dialogs[0];
    EXPECT_TRUE(dialog->isSheet());
    // The dialog has a store of its own, filled with the window's paths. Its state is not the info
    // window's.
    EXPECT_EQ(dialog->store().state().items.paths(), std::vector<Path>{fileSystem->path("/f/a.txt")});
    EXPECT_TRUE(globalStore.state().isActive(dialog));

    // Mode none leaves the name itself alone, so the prefix is the whole rule and a.txt becomes
    // new-a.txt.
    dialog->store().dispatch(rename::NameChangeModeUpdated(rename::ChangeMode::none()));
    dialog->store().dispatch(rename::PrefixChanged(true, QStringLiteral("new-")));
    // The dialog is not ready to execute as soon as the rule is set, so the test waits until its
    // state allows it.
    ASSERT_TRUE(processEventsUntil([&] { return rename::canExecute(dialog->store().state()); }));
    processPendingEvents();  // the button drawn from that state
    QTest::mouseClick(dialog->findChild<QPushButton*>("executeButton"), Qt::LeftButton);
    // The info window must follow its item: its path changes in the store once the rename is done.
    ASSERT_TRUE(processEventsUntil([&] { return store.state().paths[0] != fileSystem->path("/f/a.txt"); }));
    EXPECT_EQ(store.state().paths, std::vector<Path>{fileSystem->path("/f/new-a.txt")});
    EXPECT_TRUE(fileSystem->item("/f/new-a.txt"));
    EXPECT_TRUE(globalStore.state().activeWindows.empty());

    // Cancelled: nothing moves, and the sheet is let go all the same.
    store.perform(RenameItems(&window, &globalStore));
    // The first dialog is closed and left out by sheets(), so this is the one just opened.
    QPointer<rename::RenameDialog> cancelled = sheets<rename::RenameDialog>().back();
    QTest::mouseClick(cancelled->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    ASSERT_TRUE(processEventsUntil([&] { return deleted(cancelled); }));
    // Gives a rename that was wrongly started the time to show itself before the path is checked.
    Dispatch::backgroundQueue().waitForDone();
    processPendingEvents();
    EXPECT_EQ(store.state().paths, std::vector<Path>{fileSystem->path("/f/new-a.txt")});
    // One move for both dialogs together: it belongs to the first, so the cancelled one touched
    // nothing.
    EXPECT_EQ(fileSystem->calls(), std::vector<std::string>{"move"});
}
