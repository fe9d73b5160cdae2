/*
 * Exercises the state behind the info window: react takes an event and updates the paths, the
 * displayed index, the pending edits and the applying flag. Commands performed on a store read the
 * stubbed views and send such events, while other tests build the events by hand to check the
 * reducer alone. Pending edits belong to the displayed item, so much here turns on whether an
 * event keeps or drops them. Initialized comes first in every test, as it supplies the paths that
 * later events refer to.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "app/ItemsMoved.h"
#include "app/ItemsTrashed.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/InfoWindowState.h"
#include "info_window/UpdateField.h"
#include "store/Store.h"
#include "support/LogCapture.h"
#include "support/StubFileSystem.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

// Carries 123 milliseconds so that the table's date one millisecond later falls in the same
// second: a comparison by whole seconds would wrongly take the two for equal.
const QDateTime modifiedOnDisk = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);
const QDateTime accessedOnDisk = QDateTime::fromMSecsSinceEpoch(1'700'000'500'000, Qt::UTC);

// A window showing one item, /stub/Café.txt (composed é), whose views hold known values.
struct ShownItem {
    // Shared with the tests, which replace or remove its views after the state has been set up.
    std::shared_ptr<StubFileSystem> fileSystem = std::make_shared<StubFileSystem>();
    InfoWindowState state;

    ShownItem() {
        fileSystem->basic = std::make_shared<StubBasicView>();
        fileSystem->basic->modified = modifiedOnDisk;
        fileSystem->basic->accessed = accessedOnDisk;
        // True here, like the lock below, so that "as on disk" is told apart from a plain default
        // of false. What is not set matters as well: the table relies on there being no creation
        // date and no type code.
        fileSystem->basic->extensionHidden = true;
        fileSystem->finder = std::make_shared<StubFinderView>();
        fileSystem->finder->locked = true;
        fileSystem->finder->creator = QStringLiteral("ttxt");
        fileSystem->posix = std::make_shared<StubPosixView>();
        fileSystem->posix->ownerName = QStringLiteral("ann");
        fileSystem->posix->groupName = QStringLiteral("staff");
        state.react(Initialized({fileSystem->path(QStringLiteral("/stub/Caf\u00e9.txt"))}));
    }
};

// The state after `command` is performed on a store holding `state`: the command reads the disk
// and its event is reduced at once, on this (the main) thread.
InfoWindowState performed(const InfoWindowState& state, const StoreCommand<InfoWindowState>& command) {
    // The store works on its own copy and lives only for this call, so the caller's state is
    // untouched. Several commands are chained by passing each result to the next call.
    Store<InfoWindowState> store(state);
    store.perform(command);
    return store.state();
}

// An edit of one field and whether it should still be pending once it has been compared with the
// disk.
struct ResetCase {
    const char* what;
    EditableField field;
    PendingValue value;
    bool pending;
};

std::vector<ResetCase> resetCases() {
    using F = EditableField;
    // A pending edit is one that differs from the disk, but equal does not mean identical text: a
    // composed é (U+00E9) and e followed by U+0301 are the same name, while a plain e is another.
    // An empty value equals a field the disk does not have, as with the type code, and differs
    // from one it does have, as with the creator code. A value of the wrong kind, such as true for
    // a name, counts as different and is kept.
    return {
        {"the disk's name", F::name, QStringLiteral("Caf\u00e9.txt"), false},
        {"the disk's name decomposed", F::name, QStringLiteral("Cafe\u0301.txt"), false},
        {"another name", F::name, QStringLiteral("Cafe.txt"), true},
        {"a name of the wrong kind", F::name, true, true},
        {"hidden extension as on disk", F::hiddenExtension, true, false},
        {"hidden extension changed", F::hiddenExtension, false, true},
        {"locked as on disk", F::fileLocked, true, false},
        {"invisible changed", F::invisible, true, true},
        {"name lock as on disk", F::nameLocked, false, false},
        {"stationery changed", F::stationary, true, true},
        {"a creation date where the disk has none", F::created, modifiedOnDisk, true},
        {"the modification date", F::modified, modifiedOnDisk, false},
        {"a modification date a millisecond off", F::modified, modifiedOnDisk.addMSecs(1), true},
        {"the access date", F::accessed, accessedOnDisk, false},
        {"no access date", F::accessed, std::nullopt, true},
        {"the owner", F::owner, QStringLiteral("ann"), false},
        {"another group", F::group, QStringLiteral("wheel"), true},
        {"no type code where the disk has none", F::typeCode, std::nullopt, false},
        {"a type code where the disk has none", F::typeCode, QStringLiteral("TEXT"), true},
        {"no creator code where the disk has one", F::creatorCode, std::nullopt, true},
        {"the disk's creator code", F::creatorCode, QStringLiteral("ttxt"), false},
        {"the icon", F::icon, FileIcon{}, true},
        {"no tags", F::tags, QSet<FinderTag>{}, true},
        {"permissions", F::ownerPermissions, FilePermissions::none, true},
    };
}

}  // namespace

TEST(InfoWindowState, AnEditIsKeptExactlyWhileItDiffersFromTheDisk) {
    for (const ResetCase& c : resetCases()) {
        ShownItem item;
        // With an entry already present, a value equal to the disk's has to remove it and a
        // differing one has to replace it. Starting empty, the first half would pass even if
        // nothing were removed.
        item.state.changes[c.field] = QStringLiteral("earlier edit");
        const InfoWindowState edited = performed(item.state, UpdateField(c.field, c.value));
        if (c.pending) {
            // Stops before at(), which throws when the field is missing.
            ASSERT_TRUE(edited.changes.contains(c.field)) << c.what;
            EXPECT_EQ(edited.changes.at(c.field), c.value) << c.what;
        } else {
            EXPECT_FALSE(edited.changes.contains(c.field)) << c.what;
        }
    }
}

TEST(InfoWindowState, AViewThatCannotBeReadKeepsTheEdit) {
    ShownItem item;
    // Both values below equal what the views would have reported, a hidden extension and no type
    // code, and would be dropped if the views could be read. Without a reading there is nothing to
    // compare with, so they are kept.
    item.fileSystem->basic = nullptr;
    item.fileSystem->finder = nullptr;
    InfoWindowState edited = performed(item.state, UpdateField(EditableField::hiddenExtension, true));
    // Performed on the result of the first edit, so that both are present in the end.
    edited = performed(edited, UpdateField(EditableField::typeCode, std::nullopt));
    EXPECT_EQ(edited.changes.size(), 2u);
}

TEST(InfoWindowState, EachPairOfSeveralEditsIsJudgedOnItsOwn) {
    ShownItem item;
    item.state.changes[EditableField::typeCode] = QStringLiteral("APPL");
    // The empty type code matches the disk and removes the earlier APPL, while R*ch differs from
    // the disk's ttxt and is kept: one command drops one field and adds another.
    const UpdateFields update({{EditableField::typeCode, std::nullopt},
                               {EditableField::creatorCode, QStringLiteral("R*ch")}});
    const InfoWindowState edited = performed(item.state, update);
    EXPECT_FALSE(edited.changes.contains(EditableField::typeCode));
    ASSERT_TRUE(edited.changes.contains(EditableField::creatorCode));
    EXPECT_EQ(edited.changes.at(EditableField::creatorCode), PendingValue(QStringLiteral("R*ch")));
}

// The reducer judges an edit by what its event says the disk held, never by reading the disk,
// and only when that was read from the item it shows now.
TEST(InfoWindowState, AnEditIsJudgedByWhatItsEventReadFromTheShownItem) {
    ShownItem item;
    const Path shown = item.state.paths[0];
    const FieldsOnDisk hidden{shown, {{EditableField::hiddenExtension, true}}};
    // With the view gone, a reducer that went to the disk would find nothing to compare with and
    // keep the edit. That it is dropped below can only come from the values in the event.
    item.fileSystem->basic = nullptr;

    InfoWindowState state = item.state;
    state.changes[EditableField::hiddenExtension] = false;
    state.react(FieldUpdated(EditableField::hiddenExtension, true, hidden));
    EXPECT_FALSE(state.changes.contains(EditableField::hiddenExtension));

    // The same edit without a reading: it cannot be shown to equal the disk, so it becomes
    // pending.
    state.react(FieldUpdated(EditableField::hiddenExtension, true, std::nullopt));
    EXPECT_TRUE(state.changes.contains(EditableField::hiddenExtension));

    // The values are the same as before, only their path differs, so the path alone decides that
    // they are not used.
    const FieldsOnDisk another{item.fileSystem->path(QStringLiteral("/stub/other")), hidden.values};
    // Emptied first, since the edit left by the previous event would satisfy the check by itself.
    state.changes.clear();
    state.react(FieldsUpdated({{EditableField::hiddenExtension, true}}, another));
    EXPECT_TRUE(state.changes.contains(EditableField::hiddenExtension));
}

namespace {

// What the window shows before and after some items are trashed. The index counts into the paths,
// and -1 stands for no displayed item.
struct TrashCase {
    const char* what;
    std::vector<QString> items;
    int displayed;
    std::vector<QString> trashed;
    std::vector<QString> remaining;
    int nowDisplayed;
    bool editsKept;
};

}  // namespace

TEST(InfoWindowState, TrashingItemsKeepsTheShownIndexInRangeAndEditsWithTheirItem) {
    // The index follows the shown item: with /a, /b, /c and /b shown at 1, trashing /a moves it to
    // 0, still /b, and its edits stay. If the shown item goes, the index is kept within the
    // remaining paths (2 becomes 1 when /c is trashed) and the edits go with the item. When the
    // only item is trashed its path stays in the list and the index becomes -1, so an index of -1
    // does not mean that the list is empty.
    const std::vector<TrashCase> cases = {
        {"the shown item, last of three", {"/a", "/b", "/c"}, 2, {"/c"}, {"/a", "/b"}, 1, false},
        {"the only item", {"/a"}, 0, {"/a"}, {"/a"}, -1, false},
        {"an item before the shown one", {"/a", "/b", "/c"}, 1, {"/a"}, {"/b", "/c"}, 0, true},
        {"an item after the shown one", {"/a", "/b", "/c"}, 0, {"/b"}, {"/a", "/c"}, 0, true},
        {"the shown item and the one before it", {"/a", "/b", "/c"}, 1, {"/a", "/b"}, {"/c"}, 0, false},
        {"an item the window does not show", {"/a"}, 0, {"/z"}, {"/a"}, 0, true},
    };
    for (const TrashCase& c : cases) {
        auto fileSystem = std::make_shared<StubFileSystem>();
        const auto paths = [&](const std::vector<QString>& texts) {
            std::vector<Path> out;
            for (const QString& text : texts) out.push_back(fileSystem->path(text));
            return out;
        };
        InfoWindowState state;
        state.react(Initialized(paths(c.items)));
        state.displayed = c.displayed;
        // Set after Initialized, so the edit belongs to the item at the index chosen just above.
        state.changes[EditableField::name] = QStringLiteral("renamed");
        state.react(ItemsTrashed(paths(c.trashed), std::nullopt));
        EXPECT_EQ(state.paths, paths(c.remaining)) << c.what;
        EXPECT_EQ(state.displayed, c.nowDisplayed) << c.what;
        EXPECT_EQ(state.changes.contains(EditableField::name), c.editsKept) << c.what;
    }
}

TEST(InfoWindowState, WithNoItemLeftNothingReachesPastThePaths) {
    auto fileSystem = std::make_shared<StubFileSystem>();
    const Path only = fileSystem->path(QStringLiteral("/a"));
    InfoWindowState state;
    state.react(Initialized({only}));
    state.react(ItemsTrashed({only}, std::nullopt));
    // The checks that follow are about an index of -1 beside a list that still has one path, so
    // they would prove nothing with any other value.
    ASSERT_EQ(state.displayed, -1);

    EXPECT_TRUE(state.selectedItems().empty());
    // With no displayed item there is no place for the new path to go, so /b must not appear in
    // the list. The edit and the failure after it must also manage without an item.
    state.react(ChangesApplied(fileSystem->path(QStringLiteral("/b"))));
    state = performed(state, UpdateField(EditableField::hiddenExtension, true));
    state.react(ChangesFailed(std::make_error_code(std::errc::io_error)));
    EXPECT_EQ(state.paths, std::vector<Path>{only});

    InfoWindowState empty;
    // The other way to have no item: the list itself is empty.
    empty.react(Initialized({}));
    EXPECT_TRUE(empty.selectedItems().empty());
    empty = performed(empty, UpdateFields({{EditableField::name, QStringLiteral("x")}}));
    // There is no item whose name could be compared, so the edit stays pending.
    EXPECT_TRUE(empty.changes.contains(EditableField::name));
}

TEST(InfoWindowState, FailuresAreLoggedAndChangeNothing) {
    ShownItem item;
    item.state.changes[EditableField::name] = QStringLiteral("renamed");
    LogCapture log;
    // An error with an empty list of trashed items: the event is logged, and paths, index and
    // edits stay as they are.
    item.state.react(ItemsTrashed({}, std::make_error_code(std::errc::permission_denied)));
    item.state.react(ChangesFailed(std::make_error_code(std::errc::file_exists)));

    EXPECT_TRUE(log.contains("failed to delete some items. error=" +
                             std::make_error_code(std::errc::permission_denied).message()));
    // The event carries no path of its own here; the one in the log is that of the displayed item.
    EXPECT_TRUE(log.contains("failed to apply changes. path=/stub/Caf\u00e9.txt err=" +
                             std::make_error_code(std::errc::file_exists).message()));
    EXPECT_EQ(item.state.paths.size(), 1u);
    EXPECT_EQ(item.state.displayed, 0);
    EXPECT_EQ(item.state.changes.size(), 1u);
}

TEST(InfoWindowState, ShowingAnotherItemDropsThePendingEdits) {
    auto fileSystem = std::make_shared<StubFileSystem>();
    const Path a = fileSystem->path(QStringLiteral("/a"));
    const Path b = fileSystem->path(QStringLiteral("/b"));
    InfoWindowState state;
    state.react(Initialized({a, b}));

    state.changes[EditableField::name] = QStringLiteral("x");
    state.react(SelectedPathUpdated(b));
    EXPECT_EQ(state.displayed, 1);
    EXPECT_TRUE(state.changes.empty());
    EXPECT_EQ(state.selectedItems(), std::vector<Path>{b});

    state.changes[EditableField::name] = QStringLiteral("x");
    // A path that is not in the list leaves the index where it was, yet the edits are dropped all
    // the same.
    state.react(SelectedPathUpdated(fileSystem->path(QStringLiteral("/elsewhere"))));
    EXPECT_EQ(state.displayed, 1);
    EXPECT_TRUE(state.changes.empty());

    state.changes[EditableField::name] = QStringLiteral("x");
    // Selecting the item already shown drops its edits too, so this event is not a harmless
    // repeat.
    state.react(SelectedPathUpdated(b));
    EXPECT_TRUE(state.changes.empty());
}

TEST(InfoWindowState, AppliedChangesAndMovesReplaceOnlyTheirItems) {
    auto fileSystem = std::make_shared<StubFileSystem>();
    const auto path = [&](const char* text) { return fileSystem->path(QString::fromLatin1(text)); };
    InfoWindowState state;
    state.react(Initialized({path("/a"), path("/b"), path("/c")}));
    state.displayed = 1;

    state.changes[EditableField::invisible] = true;
    // Without arguments the event clears all pending edits and replaces no path.
    state.react(ChangesApplied());
    EXPECT_TRUE(state.changes.empty());
    EXPECT_EQ(state.paths, (std::vector<Path>{path("/a"), path("/b"), path("/c")}));

    state.changes[EditableField::name] = QStringLiteral("b2");
    // Given a new path alone, the event puts it in the place of the displayed item, index 1 here,
    // and leaves its neighbours.
    state.react(ChangesApplied(path("/b2")));
    EXPECT_TRUE(state.changes.empty());
    EXPECT_EQ(state.paths, (std::vector<Path>{path("/a"), path("/b2"), path("/c")}));

    // The pair for /z has no counterpart in the list and is passed over. The moved item keeps its
    // position, so the index still selects it.
    state.react(ItemsMoved({{path("/b2"), path("/moved/b2")}, {path("/z"), path("/moved/z")}}));
    EXPECT_EQ(state.paths, (std::vector<Path>{path("/a"), path("/moved/b2"), path("/c")}));
    EXPECT_EQ(state.selectedItems(), std::vector<Path>{path("/moved/b2")});
}

// An apply runs in the background: by the time it is reported the window may show another item,
// or hold edits made meanwhile. The written item takes its new name where it stands, and only
// edits that were written stop being pending.
TEST(InfoWindowState, AnApplyReportedLateTouchesOnlyWhatItWrote) {
    auto fileSystem = std::make_shared<StubFileSystem>();
    const auto path = [&](const char* text) { return fileSystem->path(QString::fromLatin1(text)); };
    // The edits as they were when the apply took them. Each pending edit is later compared with
    // this by field and value.
    const std::map<EditableField, PendingValue> written = {{EditableField::invisible, true},
                                                           {EditableField::name, QStringLiteral("a2")}};
    InfoWindowState state;
    state.react(Initialized({path("/a"), path("/b")}));
    state.react(ApplyStarted());
    EXPECT_TRUE(state.applying);

    // The three endings below each start from a copy of the same state, with the apply still
    // running.
    InfoWindowState edited = state;
    // The flag was changed to false after true had been written, so it stays; the name equals what
    // was written and goes; the type code was never part of the apply and stays, although its
    // value is empty.
    edited.changes = {{EditableField::invisible, false}, {EditableField::name, QStringLiteral("a2")}, {EditableField::typeCode, std::nullopt}};
    edited.react(ChangesApplied(path("/a2"), path("/a"), written));
    EXPECT_FALSE(edited.applying);
    EXPECT_EQ(edited.paths, (std::vector<Path>{path("/a2"), path("/b")}));
    EXPECT_EQ(edited.changes, (std::map<EditableField, PendingValue>{{EditableField::invisible, false},
                                                                     {EditableField::typeCode, std::nullopt}}));

    InfoWindowState switched = state;
    switched.react(SelectedPathUpdated(path("/b")));
    // Same field and value as one that was written, but this edit belongs to /b, while the apply
    // wrote /a. Comparing values without the item would lose it.
    switched.changes = {{EditableField::invisible, true}};
    switched.react(ChangesApplied(path("/a2"), path("/a"), written));
    // The new name goes to index 0, where /a stood, and not to the displayed index 1.
    EXPECT_EQ(switched.paths, (std::vector<Path>{path("/a2"), path("/b")}));
    EXPECT_EQ(switched.displayed, 1);
    EXPECT_EQ(switched.changes.size(), 1u);

    InfoWindowState failed = state;
    // Here the edits equal what the apply attempted, yet a failure keeps them all pending and only
    // clears the flag, so that they can be applied again.
    failed.changes = written;
    failed.react(ChangesFailed(std::make_error_code(std::errc::io_error),
                               ApplyFailure{path("/a"), ApplyStep::rename, {EditableField::name}, std::make_error_code(std::errc::io_error), {}, {}}));
    EXPECT_FALSE(failed.applying);
    EXPECT_EQ(failed.changes, written);
}

TEST(InfoWindowState, ResettingAndInvalidating) {
    ShownItem item;
    EXPECT_EQ(item.state.displayed, 0);

    item.state.changes[EditableField::invisible] = true;
    item.state.react(StateReset());
    EXPECT_TRUE(item.state.changes.empty());

    item.state.changes[EditableField::invisible] = true;
    // A full copy taken before the event, so that each field can be compared: the version goes up
    // by one, while paths, index and edits stay.
    const InfoWindowState before = item.state;
    item.state.react(InterfaceInvalidated());
    EXPECT_EQ(item.state.interfaceVersion, before.interfaceVersion + 1);
    EXPECT_EQ(item.state.paths, before.paths);
    EXPECT_EQ(item.state.displayed, before.displayed);
    EXPECT_EQ(item.state.changes, before.changes);
}
