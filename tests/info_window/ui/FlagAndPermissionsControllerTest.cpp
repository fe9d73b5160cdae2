/*
 * Checks two panes of the info window, one for flags and one for permissions, by updating them
 * with stub items and reading their check boxes and pop-ups. The first flag test connects the pane
 * to a store, so a click becomes an edit in the state and the state's change redraws the pane;
 * event processing between the steps lets that round trip finish. The other tests call update()
 * directly. In both panes an update without a shown item, or with an item whose part could not be
 * read, must leave the controls as they were.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/FlagAttributesController.h"
#include "info_window/ui/PaneControls.h"
#include "info_window/ui/PaneFixtures.h"
#include "info_window/ui/PermissionsController.h"
#include "support/EventLoop.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

TEST(FlagPane, TogglingAFlagMakesAnEditThatTogglingBackDrops) {
    StubItems items;
    FlagAttributesController pane;
    ShownItem item = items.file("/Users/x/Report.txt");
    // One flag is set on the disk and the others are not, so the first checks can tell a pane that
    // reads its item from one that shows a fixed value.
    item.basic->isExtensionHidden = true;
    Store<InfoWindowState> store{showing({item.path})};
    pane.setStore(&store);
    // Closes the circle: each state the store delivers is drawn together with the same item, whose
    // values stand for the disk throughout the test.
    store.subscribe([&](const InfoWindowState& state) { pane.update(state, item); }, &pane);
    processPendingEvents();
    auto* invisible = child<QCheckBox>(&pane, "invisibleCheckbox");
    EXPECT_FALSE(invisible->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&pane, "extensionHiddenCheckbox")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&pane, "customIconCheckbox")->isChecked());

    QTest::mouseClick(invisible, Qt::LeftButton);
    processPendingEvents();
    EXPECT_EQ(PaneControls::editAs<bool>(store.state(), EditableField::invisible), true);
    EXPECT_TRUE(invisible->isChecked());
    EXPECT_TRUE(shown(&pane, "invisibleMarker"));
    EXPECT_FALSE(shown(&pane, "extensionHiddenMarker"));

    // The disk's value is false, so this second click asks for what is already there. The edit
    // must then leave the map altogether instead of staying as a pending false.
    QTest::mouseClick(invisible, Qt::LeftButton);
    processPendingEvents();
    EXPECT_FALSE(store.state().changes.contains(EditableField::invisible)) << "back to the disk's value";
    EXPECT_FALSE(shown(&pane, "invisibleMarker"));
}

// The box starts checked from the disk's value. Neither an item without its basic part nor a state
// without a shown item may uncheck it.
TEST(FlagPane, WithoutAnItemOrItsViewNothingChanges) {
    StubItems items;
    FlagAttributesController pane;
    ShownItem item = items.file("/Users/x/Report.txt");
    item.basic->isInvisible = true;
    pane.update(showing({item.path}), item);
    InfoWindowState pendingText = showing({item.path});
    // A value of the wrong type for this field, to see that the pane tests the type before it uses
    // a pending value.
    pendingText.changes[EditableField::invisible] = FieldValue(QStringLiteral("not a flag"));
    ShownItem unreadable = item;
    unreadable.basic.reset();
    pane.update(pendingText, unreadable);
    // An index of -1 means that no item is shown, even though the state still has a path.
    pane.update(showing({item.path}, -1), item);
    EXPECT_TRUE(child<QCheckBox>(&pane, "invisibleCheckbox")->isChecked());

    // The item is readable now, so this update does draw: the text is passed over and the disk's
    // value is used.
    pane.update(pendingText, item);
    EXPECT_TRUE(child<QCheckBox>(&pane, "invisibleCheckbox")->isChecked());
    EXPECT_FALSE(shown(&pane, "invisibleMarker")) << "a value that is not a flag is ignored";
}

struct PermissionsPane : ::testing::Test {
    StubItems items;
    PermissionsController pane;
    // Tests change this item between updates. Its initialiser uses items, which therefore has to
    // be declared before it.
    ShownItem item = items.file("/Users/x/Report.txt");

    void SetUp() override { pane.windowDidLoad(); }
    QComboBox* popup(const char* name) { return child<QComboBox>(&pane, name); }
};

TEST_F(PermissionsPane, TheOwnerListHoldsTheOwnerRootAndTheLocalUsers) {
    pane.update(showing({item.path}), item);
    // Three groups with an empty title between them: the item's owner, then root, then the local
    // users without the two already listed.
    EXPECT_EQ(itemTitles(popup("ownerPopup")), QStringList({"ann", "", "root", "", "bob"}));
    EXPECT_EQ(popup("ownerPopup")->currentText(), "ann");
    EXPECT_FALSE(shown(&pane, "ownerChangedMarker"));

    item.posix->owner = QStringLiteral("root");
    pane.update(showing({item.path}), item);
    EXPECT_EQ(itemTitles(popup("ownerPopup")), QStringList({"root", "", "root", "", "ann", "bob"}));
    // The index is compared, not the text: root is in the list twice, and the entry for the item's
    // owner is the first.
    EXPECT_EQ(popup("ownerPopup")->currentIndex(), 0);

    // With no user list to draw from, the last group holds just the pending owner, who must be in
    // the pop-up to be selected.
    item.users.reset();
    InfoWindowState pending = showing({item.path});
    pending.changes[EditableField::owner] = FieldValue(QStringLiteral("bob"));
    pane.update(pending, item);
    EXPECT_EQ(itemTitles(popup("ownerPopup")), QStringList({"root", "", "root", "", "bob"}))
        << "the users could not be read: the pending owner is still there";
    EXPECT_EQ(popup("ownerPopup")->currentText(), "bob");
    EXPECT_TRUE(shown(&pane, "ownerChangedMarker"));
}

// The group pop-up always holds the item's own group and the pending one.
TEST_F(PermissionsPane, TheGroupListIsSortedAndHoldsTheItemsGroupAndThePendingOne) {
    pane.update(showing({item.path}), item);
    // The item's own group, staff, is one of the local groups and appears once, in its sorted
    // place.
    EXPECT_EQ(itemTitles(popup("groupPopup")), QStringList({"admin", "staff", "wheel"}));
    EXPECT_EQ(popup("groupPopup")->currentText(), "staff");

    item.posix->group = QStringLiteral("????");  // a group id without a name
    InfoWindowState pending = showing({item.path});
    pending.changes[EditableField::group] = FieldValue(QStringLiteral("nis-only"));
    pane.update(pending, item);
    // Both added names are sorted in with the rest, and the question marks come before the
    // letters.
    EXPECT_EQ(itemTitles(popup("groupPopup")), QStringList({"????", "admin", "nis-only", "staff", "wheel"}));
    EXPECT_EQ(popup("groupPopup")->currentText(), "nis-only");
    EXPECT_TRUE(shown(&pane, "groupChangedMarker"));

    // No group list and no pending group: the item's own group is all that is left to show.
    item.groups.reset();
    pane.update(showing({item.path}), item);
    EXPECT_EQ(itemTitles(popup("groupPopup")), QStringList({"????"}));
    EXPECT_FALSE(shown(&pane, "groupChangedMarker"));
}

// The index is a count from 0 to 2. Mode 0640 gives the owner read and write, so 2, the group
// read, so 1, and others nothing, so 0. Mode 0200 also gives the owner 1, because a lone write bit
// counts like a lone read bit.
TEST_F(PermissionsPane, EachClassShowsHowManyOfItsReadAndWriteBitsAreSet) {
    const struct {
        FilePermissions::RawValue mode;
        int owner, group, others;
    } rows[] = {{0640, 2, 1, 0}, {0200, 1, 0, 0}, {0666, 2, 2, 2}, {0044, 0, 1, 1}, {0000, 0, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        item.posix->permissions = FilePermissions(row.mode);
        pane.update(showing({item.path}), item);
        EXPECT_EQ(popup("ownerPermissionsPopup")->currentIndex(), row.owner);
        EXPECT_EQ(popup("groupPermissionsPopup")->currentIndex(), row.group);
        EXPECT_EQ(popup("globalPermissionsPopup")->currentIndex(), row.others);
    }
    // The entries carry the bits they stand for, shifted to their own class: entry 2 is read and
    // write, entry 1 is read alone.
    EXPECT_EQ(popup("groupPermissionsPopup")->itemData(2).value<FilePermissions>(),
              FilePermissions::groupRead | FilePermissions::groupWrite);
    EXPECT_EQ(popup("globalPermissionsPopup")->itemData(1).value<FilePermissions>(), FilePermissions::globalRead);
    // No edit is pending, so the changing modes above must not have switched a marker on.
    for (const char* marker : {"ownerPermissionsChangedMarker", "groupPermissionsChangedMarker", "globalPermissionsChangedMarker"}) {
        EXPECT_FALSE(shown(&pane, marker)) << marker;
    }
    for (const char* name : {"ownerPopup", "groupPopup", "ownerPermissionsPopup"}) {
        EXPECT_FALSE(popup(name)->isEnabled()) << name << ": nothing would write it";
    }
}

TEST_F(PermissionsPane, WithoutAnItemOrItsViewNothingChanges) {
    // A first good update fills the pop-ups, so the two that follow have something they could
    // wrongly clear.
    pane.update(showing({item.path}), item);
    ShownItem unreadable = item;
    unreadable.posix.reset();
    pane.update(showing({item.path}), unreadable);
    pane.update(showing({item.path}, -1), item);
    EXPECT_EQ(popup("ownerPopup")->currentText(), "ann");
    EXPECT_EQ(popup("ownerPermissionsPopup")->currentIndex(), 2);
}

}  // namespace
