/*
 * Feeds hand-made items and states to the Finder attributes pane and checks what its labels, combo
 * boxes and check boxes then show. A test changes a StubItems item, passes it with a state from
 * showing() to pane.update(), and reads the widgets back by name. The same pane is often updated
 * several times, because an update must also clear what the one before it left behind. The last
 * test works on real files instead: there an update starts a write on the background queue, which
 * has to finish before the disk is read.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThreadPool>

#include "files/Files.h"
#include "files/ResourceForkBuilder.h"
#include "formatters/FileSizeFormatter.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/FinderAttributesController.h"
#include "info_window/ui/PaneFixtures.h"
#include "platform/ExtendedAttributes.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/PathOf.h"
#include "support/TempDir.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

// The labels and values of the fork sizes and the version, checked as one group: they are either
// all shown or all hidden.
const char* const forkRows[] = {"dataForkSizeLabel", "dataForkSizeField", "resourceForkSizeLabel",
                                "resourceForkSizeField", "versionLabel", "versionField"};
const char* const copyButtons[] = {"copyFileTypeButton", "copyCreatorButton", "copyCreatorAndFileTypeButton"};

// These helpers look the widget up again at each call, so they read what the pane shows at that
// moment.
QString text(QWidget* pane, const char* label) { return child<QLabel>(pane, label)->text(); }
QString creatorShown(QWidget* pane) { return child<QComboBox>(pane, "creatorCodeField")->currentText(); }
QString typeShown(QWidget* pane) { return child<QComboBox>(pane, "typeCodeField")->currentText(); }

// A new instance is made for each test, so what a pane remembers from earlier updates does not
// reach the next test.
struct FinderPane : ::testing::Test {
    StubItems items;
    FinderAttributesController pane;
};

// The pane for each kind of item: only a plain file has codes, fork sizes and a version.
TEST_F(FinderPane, EachKindOfItem) {
    // The alias and package flags are given apart from the type, because the check boxes follow
    // the flags while the rows and codes follow the type.
    const struct {
        FileType type;
        bool alias;
        bool package;
    } kinds[] = {
        {FileType::regularFile, false, false},
        {FileType::directory, false, false},
        {FileType::package, false, true},
        {FileType::alias, true, false},
        {FileType::symbolicLink, false, false},
    };
    for (const auto& kind : kinds) {
        // Failures inside the loop name the kind by the number of its enum value.
        SCOPED_TRACE(int(kind.type));
        ShownItem item = items.file("/Users/x/item");
        item.type = kind.type;
        // Each kind gets codes, so the dashes expected for a folder or an alias come from the
        // pane's own choice and not from missing data.
        item.finder->typeCode = QStringLiteral("TEXT");
        item.finder->creatorCode = QStringLiteral("ttxt");
        item.finder->isAlias = kind.alias;
        item.finder->isPackage = kind.package;
        // One pane serves all kinds, starting with the plain file, so a value that an update fails
        // to overwrite shows up at the next kind.
        pane.update(showing({item.path}), item);

        const bool plain = kind.type == FileType::regularFile;
        for (const char* row : forkRows) EXPECT_EQ(shown(&pane, row), plain) << row;
        for (const char* button : copyButtons) EXPECT_EQ(child<QPushButton>(&pane, button)->isEnabled(), plain) << button;
        EXPECT_EQ(typeShown(&pane), plain ? "TEXT" : "----");
        EXPECT_EQ(creatorShown(&pane), plain ? "ttxt" : "----");
        // The code fields are disabled even for a plain file, whose copy buttons are enabled: the
        // codes can be copied but not changed here.
        EXPECT_FALSE(child<QComboBox>(&pane, "typeCodeField")->isEnabled());
        EXPECT_FALSE(child<QComboBox>(&pane, "creatorCodeField")->isEnabled());
        EXPECT_EQ(child<QCheckBox>(&pane, "aliasCheckbox")->isChecked(), kind.alias);
        EXPECT_EQ(child<QCheckBox>(&pane, "packageCheckbox")->isChecked(), kind.package);
        EXPECT_EQ(child<QComboBox>(&pane, "backupDatePopup")->itemText(0), "No Backup Date");
    }
}

// A folder shown after a file keeps nothing of the file: no codes, no fork sizes.
TEST_F(FinderPane, AFolderAfterAFileShowsNoneOfItsCodes) {
    ShownItem file = items.file("/Users/x/Report.txt");
    file.finder->typeCode = QStringLiteral("TEXT");
    file.finder->creatorCode = QStringLiteral("ttxt");
    ShownItem folder = items.file("/Users/x/Folder");
    folder.type = FileType::directory;
    // If the pane went by the code alone, these bytes would appear in the type field instead of
    // the dashes.
    folder.finder->typeCode = QString::fromLatin1("\x01\x02\x03\x04");  // a folder's window bytes
    const InfoWindowState state = showing({file.path, folder.path});
    pane.update(state, file);
    // The second argument is the index of the shown item: both paths stay in the window, and 1
    // moves it from the file to the folder.
    pane.update(showing({file.path, folder.path}, 1), folder);
    EXPECT_EQ(typeShown(&pane), "----");
    EXPECT_EQ(creatorShown(&pane), "----");
    for (const char* row : forkRows) EXPECT_FALSE(shown(&pane, row)) << row;

    // Going back to the file must bring the rows and the code back, so hiding them is not final.
    pane.update(state, file);
    for (const char* row : forkRows) EXPECT_TRUE(shown(&pane, row)) << row;
    EXPECT_EQ(typeShown(&pane), "TEXT");
}

TEST_F(FinderPane, VersionsAndForkSizes) {
    // Expected sizes come from the formatter itself, so the test checks which size is shown and
    // does not depend on how sizes are worded.
    const FileSizeFormatter sizes;
    const struct {
        const char* what;
        bool fork;
        std::optional<QString> version;
        QString versionText;
        QString resourceText;
    } rows[] = {
        {"a fork with a version", true, QStringLiteral("2.4.1"), "2.4.1", sizes.string(FileSize{300, 300})},
        {"a fork without one", true, std::nullopt, "<no version information available>", sizes.string(FileSize{300, 300})},
        {"no fork", false, std::nullopt, "<no version information available>", "No resource fork"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ShownItem item = items.file("/Users/x/Tool");
        item.finder->hasResourceFork = row.fork;
        item.finder->version = row.version;
        // A size is set only where there is a fork; without one the row must show its fixed text.
        if (row.fork) item.finder->resourceSize = FileSize{300, 300};
        item.comment = QStringLiteral("Kept");  // nothing to migrate
        pane.update(showing({item.path}), item);
        EXPECT_EQ(text(&pane, "versionField"), row.versionText);
        EXPECT_EQ(text(&pane, "resourceForkSizeField"), row.resourceText);
        // The data fork's 12 and 4096 are the sizes that StubItems gives its files; nothing in
        // this test changes them.
        EXPECT_EQ(text(&pane, "dataForkSizeField"), sizes.string(FileSize{12, 4096}));
        EXPECT_EQ(child<QPlainTextEdit>(&pane, "commentsField")->toPlainText(), "Kept");
    }
}

// The code fields show the disk's codes; a pending code shows as a marker. The flags Linux cannot
// keep show their state and pending edits, but cannot be changed.
TEST_F(FinderPane, PendingEditsShowAsMarkers) {
    ShownItem item = items.file("/Users/x/Report.txt");
    item.finder->creatorCode = QStringLiteral("ttxt");
    InfoWindowState state = showing({item.path});
    // The disk has ttxt and the edit wants R*ch: the field keeps showing ttxt and the marker alone
    // tells of the edit. The pending lock below works the other way, as its box shows the pending
    // value.
    state.changes[EditableField::creatorCode] = FieldValue(QStringLiteral("R*ch"));
    state.changes[EditableField::fileLocked] = FieldValue(true);
    pane.update(state, item);
    EXPECT_EQ(creatorShown(&pane), "ttxt");
    EXPECT_TRUE(shown(&pane, "creatorCodeChangedMarker"));
    EXPECT_FALSE(shown(&pane, "typeCodeChangedMarker"));
    EXPECT_TRUE(child<QCheckBox>(&pane, "lockedCheckbox")->isChecked());
    EXPECT_TRUE(shown(&pane, "lockedMarker"));
    EXPECT_FALSE(shown(&pane, "nameLockedMarker"));
    for (const char* box : {"lockedCheckbox", "nameLockedCheckbox", "stationaryCheckbox"}) {
        EXPECT_FALSE(child<QCheckBox>(&pane, box)->isEnabled()) << box;
    }

    // The same item without pending changes: the box returns to the disk's value and the markers
    // go, so no edit is kept in the pane.
    pane.update(showing({item.path}), item);
    EXPECT_FALSE(child<QCheckBox>(&pane, "lockedCheckbox")->isChecked());
    EXPECT_FALSE(shown(&pane, "lockedMarker"));
    EXPECT_FALSE(shown(&pane, "creatorCodeChangedMarker"));
}

// An old comment attached to the resource fork becomes the Finder comment of an item that has
// none, once; an item that has one keeps it.
TEST_F(FinderPane, AnAttachedCommentIsCopiedOnce) {
    TempDir dir("/dev/shm");
    // The comments and forks of this test live in extended attributes, so it is skipped where the
    // directory's file system takes none from users.
    SKIP_WITHOUT_USER_XATTRS(dir);
    const QByteArray fork = ResourceForkBuilder().add({"CEKI", 1, std::nullopt, "from an old Mac"}).build();
    const Path bare = pathOf(dir.write("bare.txt"));
    const Path commented = pathOf(dir.write("commented.txt"));
    // Both files get the same fork and differ only in the comment set next, so a different outcome
    // must come from that comment.
    for (const Path& item : {bare, commented}) ExtendedAttributes::set(item.posixPath(), ExtendedAttributes::resourceFork, fork);
    Files::setComment(commented, QStringLiteral("mine"));

    LogCapture log;
    for (const Path& item : {bare, commented}) {
        const ShownItem read = ShownItem::read(item);
        pane.update(showing({item}), read);
        pane.update(showing({item}), read);  // drawn again before the write lands
    }
    // The copy is written on the background queue. Reading the comments before it is done could
    // find the old state.
    Dispatch::backgroundQueue().waitForDone();
    EXPECT_EQ(Files::comment(bare), "from an old Mac");
    EXPECT_EQ(Files::comment(commented), "mine");
    // Two updates ran for this file, and one message shows that the second did not start another
    // copy.
    EXPECT_EQ(log.count("copying attached comments to finder metadata since attached comments are no longer "
                        "supported. path=" +
                        bare.posixPath()),
              1u);
    EXPECT_FALSE(log.contains("path=" + commented.posixPath()));

    // The item is read again because the one used above was read before the comment was written.
    pane.update(showing({bare}), ShownItem::read(bare));
    EXPECT_EQ(child<QPlainTextEdit>(&pane, "commentsField")->toPlainText(), "from an old Mac");
}

}  // namespace
