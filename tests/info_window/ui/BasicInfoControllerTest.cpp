/*
 * Drives a BasicInfoController with a real store and stubbed items, and checks both what its
 * widgets show and what edits reach the state. An action or a choice goes to the store, the
 * subscription made in SetUp redraws the pane from the new state and the fixture's file, and the
 * test then looks at the child widgets by name. The file is not part of the store, so a test that
 * changes it must also dispatch something and process events before the change is drawn. Sizes are
 * measured in the background, where a flag can hold them back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QThreadPool>

#include <atomic>

#include "formatters/Dates.h"
#include "formatters/FileSizeFormatter.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/BasicInfoController.h"
#include "info_window/ui/KnownSizes.h"
#include "info_window/ui/PaneControls.h"
#include "info_window/ui/TagTokenRow.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "info_window/ui/PaneFixtures.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

// Sizes measured as the test says, each item once at most until its entry expires.
struct HeldSizes {
    // Shared with the measuring function, which may be running on another thread. It starts as
    // true, so sizes arrive without waiting unless a test sets it to false.
    std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(true);
    KnownSizes sizes{std::make_unique<KnownSizes::Cache>(KnownSizes::timeToLive, KnownSizes::maxSize),
                     [release = release](const Path& item) {
                         while (!*release) QThread::msleep(1);
                         // The size follows from the length of the name, so items can be told
                         // apart: "Report.txt" has 10 characters and gives 10000, "Big folder of
                         // many" has 18 and gives 18000.
                         return FileSize{item.name().size() * 1000, 4096};
                     }};
    // The order matters: a measurement still held back would make waitForDone() wait forever, and
    // results posted by finished ones are delivered while sizes still exists.
    ~HeldSizes() {
        *release = true;
        Dispatch::backgroundQueue().waitForDone();
        processPendingEvents();
    }
};

// Members are destroyed in reverse order, so the pane goes before the window and the sizes it was
// given pointers to. The store's first state is built from file, which must therefore be declared
// before it.
struct BasicPane : ::testing::Test {
    StubItems items;
    HeldSizes held;
    QWidget window;
    BasicInfoController pane;
    ShownItem file = items.file("/Users/x/Report.txt");
    Store<InfoWindowState> store{showing({file.path})};

    void SetUp() override {
        pane.setWindow(&window);
        pane.setStore(&store);
        pane.setKnownSizes(&held.sizes);
        // Redrawn from each new state with the item as read, as the window does.
        store.subscribe([this](const InfoWindowState& state) { pane.update(state, file); }, &pane);
        // Leaves the pane drawn, since some tests look at it without dispatching anything first.
        processPendingEvents();
    }
    void TearDown() override { processPendingEvents(); }

    QComboBox* popup(const char* name) { return child<QComboBox>(&pane, name); }

    // Chooses by row index, so the index has to match the row order checked in the pop-up test
    // below.
    void choose(const char* name, int index) {
        QComboBox* p = popup(name);
        p->setCurrentIndex(index);
        // Changing the index in code does not emit activated, which Qt keeps for choices by the
        // user.
        Q_EMIT p->activated(index);  // as a user's choice would
        processPendingEvents();
    }
};

TEST_F(BasicPane, DrawsTheShownItem) {
    // One tag with a colour and one without: the first token adds the colour's name in brackets,
    // the second is the bare name.
    file.finder->tags = {FinderTag("Red", Color("#FF3B30", "Red")), FinderTag("Work")};
    store.dispatch(InterfaceInvalidated());
    processPendingEvents();
    EXPECT_EQ(window.windowTitle(), "Report.txt");
    EXPECT_EQ(child<QLineEdit>(&pane, "nameField")->text(), "Report.txt");
    EXPECT_EQ(child<QLabel>(&pane, "kindLabel")->text(), "Plain text");
    EXPECT_EQ(child<QLabel>(&pane, "locationField")->text(), "Disk/Users/x");
    // By default a QLabel guesses the format, so a folder name containing markup could be rendered
    // instead of shown as it is.
    EXPECT_EQ(child<QLabel>(&pane, "locationField")->textFormat(), Qt::PlainText);
    EXPECT_EQ(child<TagTokenRow>(&pane, "tagTokenField")->tokens(), QStringList({"Red (Red)", "Work"}));
    EXPECT_FALSE(child<QLabel>(&pane, "iconButton")->pixmap().isNull());

    file.finder.reset();  // the Finder view could not be read
    store.dispatch(InterfaceInvalidated());
    processPendingEvents();
    EXPECT_EQ(child<QLabel>(&pane, "kindLabel")->text(), "Unknown File Type");
    // The tags drawn a moment ago must go too, not just the kind.
    EXPECT_TRUE(child<TagTokenRow>(&pane, "tagTokenField")->tokens().isEmpty());
}

TEST_F(BasicPane, DatePopupsCarryTheirTitlesAndObjects) {
    // Here shown is the item's own date in row 0, and related is the date that row 3 offers to
    // copy.
    struct Row {
        const char* popup;
        QDateTime shown;
        const char* copyTitle;
        QDateTime related;
    };
    const Row rows[] = {
        {"createdField", createdOnDisk, "Copy from Modified Date (%1)", modifiedOnDisk},
        {"modifiedField", modifiedOnDisk, "Copy from Creation Date (%1)", createdOnDisk},
        {"accessedField", accessedOnDisk, "Copy from Modified Date (%1)", modifiedOnDisk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.popup);
        QComboBox* p = popup(row.popup);
        EXPECT_EQ(p->currentIndex(), 0);
        EXPECT_EQ(p->itemText(0), Dates::string(row.shown));
        EXPECT_EQ(p->itemData(0).toDateTime(), row.shown);
        EXPECT_EQ(p->itemData(2).toString(), "now");
        // The title carries the formatted date in place of %1, while the row's data holds the date
        // itself, which is what a choice applies.
        EXPECT_EQ(p->itemText(3), QString::fromLatin1(row.copyTitle).arg(Dates::string(row.related)));
        EXPECT_EQ(p->itemData(3).toDateTime(), row.related);
        EXPECT_EQ(p->itemData(5).toString(), "set");
        EXPECT_EQ(p->itemData(6).toString(), "adjust");
    }
    // Linux cannot remove an access date: no pop-up offers it.
    for (const char* name : {"createdField", "modifiedField", "accessedField"}) {
        EXPECT_EQ(popup(name)->count(), 7) << name;
        EXPECT_EQ(popup(name)->findText("No Access Date"), -1) << name;
    }
    EXPECT_FALSE(popup("createdField")->isEnabled()) << "Linux cannot set a creation date";
    EXPECT_TRUE(popup("modifiedField")->isEnabled());
}

TEST_F(BasicPane, AnItemWithoutCreationDateSaysSoUntilAnotherIsShown) {
    ShownItem undated = items.file("/Users/x/Undated.txt");
    // The fixture's file keeps its creation date, so the two items differ in just what this test
    // is about.
    undated.basic->created.reset();
    store.dispatch(Initialized({undated.path, file.path}));
    // Kept so that the second half can show the dated item again after file is replaced.
    const ShownItem dated = file;
    file = undated;
    store.dispatch(InterfaceInvalidated());
    processPendingEvents();
    EXPECT_EQ(popup("createdField")->itemText(0), "No Created Date");
    EXPECT_EQ(popup("createdField")->currentIndex(), 0);
    // The date of the item shown before is not offered, and choosing the item edits nothing.
    EXPECT_EQ(popup("modifiedField")->itemText(3), "Copy from Creation Date");
    EXPECT_FALSE(popup("modifiedField")->itemData(3).isValid());
    EXPECT_FALSE(qobject_cast<QStandardItemModel*>(popup("modifiedField")->model())->item(3)->isEnabled());
    // Setting the index in code gets past the disabled row, so this checks that the pane itself
    // ignores a row without a date.
    choose("modifiedField", 3);
    EXPECT_TRUE(store.state().changes.empty());

    file = dated;
    store.dispatch(SelectedPathUpdated(dated.path));
    processPendingEvents();
    EXPECT_EQ(popup("createdField")->itemText(0), Dates::string(createdOnDisk));
    EXPECT_EQ(popup("modifiedField")->itemData(3).toDateTime(), createdOnDisk);
    // The row was disabled for the undated item and has to be enabled again, because the same
    // pop-up serves both.
    EXPECT_TRUE(qobject_cast<QStandardItemModel*>(popup("modifiedField")->model())->item(3)->isEnabled());
}

// Each choice becomes an edit through the reducer, and each marker shows exactly while its field
// has one.
TEST_F(BasicPane, ChoicesMakeEditsAndMarkersFollowThem) {
    choose("modifiedField", 2);  // now
    EXPECT_TRUE(store.state().changes.contains(EditableField::modified));
    EXPECT_TRUE(shown(&pane, "modifiedModifiedMarker"));
    EXPECT_EQ(popup("modifiedField")->currentIndex(), 0) << "back on the current value, now the pending one";

    choose("modifiedField", 3);  // copy from the creation date
    // An assertion, not an expectation: the next line dereferences the edit and must not run
    // without one.
    ASSERT_TRUE(PaneControls::editAs<QDateTime>(store.state(), EditableField::modified));
    EXPECT_EQ(*PaneControls::editAs<QDateTime>(store.state(), EditableField::modified), createdOnDisk);
    // Row 0 now shows the pending date, not the one on disk; the copy has replaced the earlier
    // "now" edit.
    EXPECT_EQ(popup("modifiedField")->itemText(0), Dates::string(createdOnDisk));

    choose("accessedField", 3);  // copy from the modification date
    ASSERT_TRUE(store.state().changes.contains(EditableField::accessed));
    EXPECT_TRUE(shown(&pane, "accessedModifiedMarker"));

    {
        // Captures the log for this choice alone. Row 0 is the current value, so choosing it must
        // be skipped and not turned into an edit.
        LogCapture log;
        choose("modifiedField", 0);
        EXPECT_TRUE(log.contains("skipping selection of current value"));
    }

    store.dispatch(StateReset());
    processPendingEvents();
    // Includes the markers of fields this test never edited, so a reset that wrongly showed one
    // would be noticed.
    for (const char* marker : {"nameModifiedMarker", "iconModifiedMarker", "createdModifiedMarker",
                               "modifiedModifiedMarker", "accessedModifiedMarker"}) {
        EXPECT_FALSE(shown(&pane, marker)) << marker;
    }
}

TEST_F(BasicPane, ANameEditedBackToTheCurrentNameIsNoEdit) {
    auto* name = child<QLineEdit>(&pane, "nameField");
    // Selects the old name so that the typed keys replace it instead of being added to it.
    name->selectAll();
    QTest::keyClicks(name, "Summary.txt");
    QTest::keyClick(name, Qt::Key_Return);
    processPendingEvents();
    EXPECT_EQ(PaneControls::editAs<QString>(store.state(), EditableField::name), "Summary.txt");
    EXPECT_TRUE(shown(&pane, "nameModifiedMarker"));

    name->selectAll();
    QTest::keyClicks(name, "Report.txt");
    QTest::keyClick(name, Qt::Key_Return);
    processPendingEvents();
    // The typed name equals the one on disk, so the earlier edit is removed and not replaced by an
    // edit to "Report.txt".
    EXPECT_FALSE(store.state().changes.contains(EditableField::name));
    EXPECT_FALSE(shown(&pane, "nameModifiedMarker"));
}

// Leaving the name field is no edit; a name that is not UTF-8 cannot be typed over, and says why.
TEST_F(BasicPane, OnlyANameTheUserChangedIsAnEditAndAnInexactNameIsReadOnly) {
    auto* name = child<QLineEdit>(&pane, "nameField");
    name->setFocus();
    // Emitted by hand with the text untouched, as when the focus leaves the field.
    Q_EMIT name->editingFinished();
    processPendingEvents();
    EXPECT_TRUE(store.state().changes.empty());
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_TRUE(name->toolTip().isEmpty());

    // The byte E9 followed by a full stop is not valid UTF-8. The field shows U+FFFD in its place,
    // so the shown text no longer spells the real name and saving it would rename the item.
    file = ShownItem(Path(items.fileSystem, Path::fileUrl("/Users/x/caf\xe9.txt")));
    file.basic = ShownItem::Basic{createdOnDisk, modifiedOnDisk, accessedOnDisk, false, false};
    store.dispatch(Initialized({file.path}));
    processPendingEvents();
    EXPECT_EQ(name->text(), QString::fromUtf8("caf\uFFFD.txt"));
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(name->toolTip().contains("not valid UTF-8")) << name->toolTip().toStdString();
    EXPECT_EQ(name->accessibleDescription(), name->toolTip());
    // Marks the text as changed by the user, which a read-only field would not allow, so the check
    // below does not rest on the read-only flag alone.
    name->setModified(true);
    Q_EMIT name->editingFinished();
    processPendingEvents();
    EXPECT_TRUE(store.state().changes.empty());
}

// A size that arrives after another item is shown is kept but not drawn; an item shown again
// within the two minutes shows its size at once.
TEST_F(BasicPane, ASizeIsDrawnOnlyForTheItemStillShown) {
    auto* size = child<QLabel>(&pane, "totalSizeField");
    const QString reportSize = FileSizeFormatter().string(FileSize{10000, 4096});
    // The first size comes from a background thread, so the test waits for it. It must be known
    // before measuring is held back, or the later check for an immediate size could not pass.
    ASSERT_TRUE(processEventsUntil([&] { return size->text() != "Calculating..."; }));
    EXPECT_EQ(size->text(), reportSize);

    *held.release = false;
    const ShownItem folder = items.file("/Users/x/Big folder of many");
    store.dispatch(Initialized({file.path, folder.path}));
    store.dispatch(SelectedPathUpdated(folder.path));
    const ShownItem before = file;
    // Swapping the file after the dispatch is early enough, because the redraw waits for the
    // events processed next.
    file = folder;
    processPendingEvents();
    EXPECT_EQ(size->text(), "Calculating...");
    file = before;
    store.dispatch(SelectedPathUpdated(before.path));
    processPendingEvents();
    // Measuring is still held back here, so this size can only come from the cache.
    EXPECT_EQ(size->text(), reportSize) << "known: shown at once";

    *held.release = true;
    ASSERT_TRUE(processEventsUntil([&] { return held.sizes.measuring() == 0; }));
    // Gives the late result its chance to reach the label before the label is checked.
    processPendingEvents();
    EXPECT_EQ(size->text(), reportSize) << "the folder's late size is not drawn over it";
    // Though not drawn, the folder's size was stored under its own path: 18 characters times 1000.
    EXPECT_EQ(held.sizes.cache().value(folder.path), (FileSize{18000, 4096}));
}

}  // namespace
