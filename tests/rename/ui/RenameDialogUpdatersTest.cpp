/*
 * These tests check the objects that carry a rename dialog's state into its widgets, without
 * building the dialog. Each test makes plain widgets, prepares a state by letting it react to
 * events, passes it to `update` and reads the widgets back. Visibility, check marks and counts are
 * in place when `update` returns, while the preview's new names are worked out in the background
 * and arrive through the event loop. An updater is reused over several states, so each `update`
 * must also undo what the one before it set.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QThreadPool>

#include "rename/RenameDialogEvents.h"
#include "rename/ui/ApplicableItemsUpdater.h"
#include "rename/ui/ExecuteButtonToggle.h"
#include "rename/ui/NameChangeInterfaceUpdater.h"
#include "rename/ui/NameTrimUpdated.h"
#include "rename/ui/PreviewUpdater.h"
#include "rename/ui/ViewToggler.h"
#include "support/EventLoop.h"
#include "support/PathOf.h"
#include "support/TempDir.h"
#include "files/FileSystems.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

// A state over `items` whose kinds have been read, after `events`.
RenameDialogState stateWith(std::vector<Path> items, std::initializer_list<StoreEventPtr> events) {
    // The kinds are read here on the calling thread, so no test has to wait for them and only the
    // events decide whether Rename can run. `readingKinds` returns new items and has to be
    // assigned back.
    RenameDialogState state(std::move(items));
    state.items = state.items.readingKinds();
    // Events apply in the order given, each to the result of the one before.
    for (const auto& event : events) state.react(*event);
    return state;
}

// Returns the base pointer, so events of different types fit in one list. The arguments' types are
// deduced, which is why callers write out QString or std::optional.
template <typename E, typename... Args>
StoreEventPtr event(Args... args) {
    return std::make_shared<E>(args...);
}

// Gives the text of every row in one list, so that a single comparison covers order, count and
// content.
QStringList column(const PreviewUpdater& preview, int column) {
    QStringList texts;
    for (int row = 0; row < preview.rowCount(); ++row) texts << preview.index(row, column).data().toString();
    return texts;
}

}  // namespace

TEST(NameChangeInterfaceUpdater, ShowsWhatEachModeUses) {
    // The window is never shown, so isVisible would be false for all its widgets. The checks use
    // isHidden, which reports the widget's own setting.
    QWidget window;
    QComboBox mode(&window), locations(&window);
    QLineEdit pattern(&window), replacement(&window);
    QWidget warning(&window), container(&window);
    QLabel warningText(&window), warningIcon(&window), withLabel(&window);
    // The widgets are told apart by position alone. `pattern` and `replacement` have the same
    // type, so swapping them would still compile and fail only in the checks below.
    NameChangeInterfaceUpdater updater({&mode, &pattern, &replacement, &locations, &warning, &warningText,
                                        &warningIcon, &container, &withLabel});
    const struct {
        ChangeMode mode;
        // What should be on show. With characters (true) the warning area appears and the
        // occurrences container goes; the regex mode alone hides the match locations.
        bool pattern, replacement, warning, container, locations;
    } cases[] = {
        {ChangeMode::replace(false), true, true, false, true, true},
        {ChangeMode::deletion(false), true, false, false, true, true},
        {ChangeMode::replace(true), true, true, true, false, true},
        {ChangeMode::deletion(true), true, false, true, false, true},
        {ChangeMode::regex(), true, true, false, true, false},
        {ChangeMode::none(), false, false, false, false, true},
    };
    // Settings with which Execute can run in every mode: the warning area is the mode's own.
    TempDir dir;
    const std::vector<Path> items = {pathOf(dir.write("a.txt"))};
    for (const auto& c : cases) {
        // A different number for each case: doubling the kind leaves room for the characters flag,
        // so a kind numbered 1 gives 2 without characters and 3 with them.
        SCOPED_TRACE(int(c.mode.kind()) * 2 + c.mode.characters());
        // "a" and "b" have the same length, as the character mode needs; otherwise a complaint
        // about the lengths could bring up the warning area.
        updater.update(stateWith(items, {event<NameChangeModeUpdated>(c.mode), event<PatternUpdated>(QString("a")),
                                         event<ReplacementValueUpdated>(std::optional(QString("b")))}));
        EXPECT_EQ(!pattern.isHidden(), c.pattern);
        EXPECT_EQ(!replacement.isHidden(), c.replacement);
        EXPECT_EQ(!withLabel.isHidden(), c.replacement);
        EXPECT_EQ(!warning.isHidden(), c.warning);
        EXPECT_EQ(!container.isHidden(), c.container);
        EXPECT_EQ(!locations.isHidden(), c.locations);
        EXPECT_FALSE(mode.isHidden());
    }
}

TEST(RenameDialogUpdaters, TogglersTrimAndExecuteFollowTheState) {
    QWidget window;
    QLineEdit prefix(&window);
    QCheckBox maintainCase(&window), trim(&window);
    QPushButton execute(&window);
    // The second argument chooses what is switched: false shows or hides the widget, true enables
    // or disables it.
    ViewToggler shown(&prefix, false, [](const RenameDialogState& s) { return s.prefix.has_value(); });
    ViewToggler enabled(&maintainCase, true, [](const RenameDialogState& s) { return s.mode == ChangeMode::replace(true); });
    NameTrimUpdated trimmed(&trim);
    ExecuteButtonToggle toggle(&execute);
    const auto updateAll = [&](const RenameDialogState& state) {
        // All four are updated through their common base, the way a store's subscribers are.
        for (StoreSubscriber<RenameDialogState>* s : std::initializer_list<StoreSubscriber<RenameDialogState>*>{&shown, &enabled, &trimmed, &toggle})
            s->update(state);
    };

    // With no items and no text to find, Rename is off; the prefix counts as switched on from the
    // start.
    updateAll(stateWith({}, {}));
    EXPECT_FALSE(prefix.isHidden());
    EXPECT_FALSE(maintainCase.isEnabled());
    EXPECT_FALSE(trim.isChecked());
    EXPECT_FALSE(execute.isEnabled());

    // Built without `stateWith`, so that the kinds are still unknown for the first check.
    RenameDialogState state({Path(FileSystems::defaultFileSystem(), QUrl("file:///tmp/a"))});
    for (const auto& e : {event<PrefixChanged>(false, QString("p")), event<NameChangeModeUpdated>(ChangeMode::replace(true)),
                          event<PatternUpdated>(QString("a")), event<ReplacementValueUpdated>(std::optional(QString("b"))),
                          event<TrimNameToggled>(true)})
        state.react(*e);
    updateAll(state);
    EXPECT_FALSE(execute.isEnabled()) << "not before the kinds of the items are known";
    // One flag per item, false for not a folder. Handing it in directly means that the path need
    // not exist on disk.
    state.items = state.items.withKinds({false});
    updateAll(state);
    EXPECT_TRUE(prefix.isHidden());
    EXPECT_TRUE(maintainCase.isEnabled());
    EXPECT_TRUE(trim.isChecked());
    EXPECT_TRUE(execute.isEnabled());
}

TEST(ApplicableItemsUpdater, CountsTheKindsOfItemTheRuleIncludes) {
    TempDir dir;
    // Two files and one folder, so the counts 2, 1 and 3 differ and cannot be taken for one
    // another.
    const std::vector<Path> items = {pathOf(dir.write("a.txt")), pathOf(dir.mkdir("folder")), pathOf(dir.write("b.txt"))};
    const struct {
        std::vector<Path> items;
        bool files, folders;
        const char* text;
    } cases[] = {
        {{}, true, false, "Items to rename: 0"},
        {items, true, false, "Items to rename: 2"},
        {items, false, true, "Items to rename: 1"},
        {items, true, true, "Items to rename: 3"},
    };
    QLabel label;
    ApplicableItemsUpdater updater(&label);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RenameDialogState state(c.items);
        state.items = state.items.readingKinds();
        state.includeFiles = c.files;
        state.includeFolders = c.folders;
        updater.update(state);
        EXPECT_EQ(label.text(), c.text);
    }
    // Only a number is formatted: the text "2" gives an empty string, though it could be
    // converted.
    EXPECT_EQ(ApplicableItemsUpdater::CountFormatter().string(QVariant("2")), "");
}

TEST(PreviewUpdater, ShowsEveryItemInOrderWithItsNewName) {
    TempDir dir;
    // Sorting by name would put "a folder" first, so its place in the middle shows that the given
    // order is kept.
    const std::vector<Path> items = {pathOf(dir.write("b.txt")), pathOf(dir.mkdir("a folder")), pathOf(dir.write("c.txt"))};
    // The suffix goes in front of a file's extension, so "b.txt" becomes "b-1.txt", while the
    // folder's name gets it at the end. An empty text means that no new name is shown, which
    // differs from a new name equal to the old one.
    const struct {
        const char* label;
        std::vector<StoreEventPtr> events;
        QStringList newNames;
    } cases[] = {
        {"invalid state: no new names", {}, {"", "", ""}},
        {"valid without a rule: no new names",
         {event<NameChangeModeUpdated>(ChangeMode::none()), event<MaxNameLengthUpdated>(std::optional(5))},
         {"", "", ""}},
        {"suffix", {event<NameChangeModeUpdated>(ChangeMode::none()), event<SuffixChanged>(true, QString("-1"))}, {"b-1.txt", "a folder-1", "c-1.txt"}},
        {"invalid expression keeps the names",
         {event<PatternUpdated>(QString("(")), event<ReplacementValueUpdated>(std::optional(QString("x")))},
         {"b.txt", "a folder", "c.txt"}},
    };
    QTableView table;
    PreviewUpdater preview(&table);
    // The updater is itself the table's model, so the rows can be read from it directly.
    EXPECT_EQ(table.model(), &preview);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RenameDialogState state(items);
        state.includeFolders = true;
        for (const auto& e : c.events) state.react(*e);
        preview.update(state);
        ASSERT_EQ(preview.rowCount(), 3);
        EXPECT_EQ(column(preview, PreviewUpdater::original), (QStringList{"b.txt", "a folder", "c.txt"}));
        // The outcome is not checked here, because the comparison after it fails with both lists
        // printed.
        processEventsUntil([&] { return column(preview, PreviewUpdater::updated) == c.newNames; });
        EXPECT_EQ(column(preview, PreviewUpdater::updated), c.newNames);
        EXPECT_FALSE(preview.index(0, PreviewUpdater::original).data(Qt::DecorationRole).isNull());
    }
    // A state without items must clear the rows left by the last case.
    preview.update(RenameDialogState({}));
    EXPECT_EQ(preview.rowCount(), 0);
}

TEST(PreviewUpdater, WorksOutNewNamesOffTheMainThreadAndShowsOnlyTheLatestRule) {
    TempDir dir;
    std::vector<Path> items;
    QStringList suffixed;
    for (int i = 0; i < 20; ++i) {
        // Names on which the expression below takes its whole time limit.
        const std::string name = std::string(26, 'a') + "!" + std::to_string(i);
        items.push_back(pathOf(dir.write(name)));
        // These names have no dot and so no extension, which puts the suffix at the very end.
        suffixed << QString::fromStdString(name + "-1");
    }
    // The separator in the group is optional, so 26 letters can be split into groups in 2 to the
    // power of 25, about 33 million, ways. None of them gets past the "!", so a backtracking
    // engine goes on trying.
    const RenameDialogState slow = stateWith(items, {event<NameChangeModeUpdated>(ChangeMode::regex()),
                                                     event<PatternUpdated>(QString("^([a-z0-9]+[ _-]?)+\\.txt$")),
                                                     event<ReplacementValueUpdated>(std::optional(QString("x")))});
    const RenameDialogState quick = stateWith(
        items, {event<NameChangeModeUpdated>(ChangeMode::none()), event<SuffixChanged>(true, QString("-1"))});

    QTableView table;
    PreviewUpdater preview(&table);
    preview.update(slow);
    // `update` only started the work: the rows are there, their new names are not yet.
    ASSERT_EQ(preview.rowCount(), 20);
    // The event loop has not run since `update`, so no result can have been delivered, however
    // fast the background work is.
    EXPECT_EQ(column(preview, PreviewUpdater::updated), QStringList(20, QString()));

    // Starts the second build without waiting for the first, which is what makes the older one out
    // of date.
    preview.update(quick);
    EXPECT_TRUE(processEventsUntil([&] { return column(preview, PreviewUpdater::updated) == suffixed; }));
    // The slow build, once over, shows nothing: a later state had started.
    Dispatch::backgroundQueue().waitForDone();
    // Gives a late result of the slow build its chance to arrive; without this the last check
    // would prove nothing.
    processPendingEvents();
    EXPECT_EQ(column(preview, PreviewUpdater::updated), suffixed);
}
