/*
 * Runs the whole preferences window against a settings file in a temporary folder and checks what
 * it loads, shows and stores. The fixture points the standard settings at that file, collects
 * alerts and log lines, and opens windows on a store of its own; the last test goes through the
 * shared store instead. Tests seed the settings before opening a window, act on its named
 * controls, then read the file back through a separate UserDefaults. Save acts on the visible pane
 * and closes the window, unless writing fails.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/AppPreferences.h"
#include "app/GlobalCommands.h"
#include "app/GlobalStore.h"
#include "app/WindowOpeners.h"
#include "platform/Analytics.h"
#include "platform/UserDefaults.h"
#include "preferences_window/ui/AdvancedPreferenceController.h"
#include "preferences_window/ui/DropKeyBindingSheet.h"
#include "preferences_window/ui/DropKeysPreferenceController.h"
#include "preferences_window/ui/GeneralPreferenceController.h"
#include "preferences_window/ui/PreferencesController.h"
#include "preferences_window/ui/PreferencesWindowOpener.h"
#include "support/EventLoop.h"
#include "support/FakeAlerts.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::preferences;

namespace {

struct PreferencesTest : ::testing::Test {
    // Declared first because the path below is built from it, and so destroyed last, after the
    // members that may still use the folder.
    TempDir dir;
    QString settingsPath = QString::fromStdString(dir.file("config/Tavrin.conf"));
    Store<GlobalState> globalStore{GlobalState{}};
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    LogCapture log;

    void SetUp() override {
        // The same path that stored() reads, so what the window saves through the standard
        // settings can be checked there.
        UserDefaults::setStandardPath(settingsPath);
        Alerts::install(alerts);
    }
    void TearDown() override {
        // The alerts and the standard path are shared by the whole process, so both are put back
        // for whatever test runs next.
        Alerts::install(nullptr);
        // Moves away from settingsPath, so the values this test stored are not picked up
        // afterwards.
        UserDefaults::setStandardPath(QString::fromStdString(dir.file("unused.conf")));
    }

    // The settings as a later start reads them from the file.
    QVariant stored(const char* key) const { return UserDefaults(settingsPath).value(key); }

    void storeSettings(const std::vector<std::pair<QString, QVariant>>& values) {
        // store gives an error that is false on success; a failed seeding is reported here.
        ASSERT_FALSE(UserDefaults::standard().store(values));
    }

    // The QPointer turns null when the window is deleted, which can happen after a close or a save
    // while a test still holds it.
    QPointer<PreferencesController> open() {
        auto* window = new PreferencesController(&globalStore);
        window->show();
        processPendingEvents();
        return window;
    }

    // Looks a control up by type and object name together, so one renamed or replaced in the form
    // is reported under the name the test expected.
    template <typename T>
    static T* control(QWidget* root, const char* name) {
        T* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget* root, const char* button) {
        QTest::mouseClick(control<QAbstractButton>(root, button), Qt::LeftButton);
        processPendingEvents();
    }
    static void choose(QWidget* root, const char* popup, int index) {
        auto* combo = control<QComboBox>(root, popup);
        // Changing the index from code does not emit activated, which Qt keeps for choices made by
        // the user, so the signal follows by hand.
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);  // as a user's choice would
        processPendingEvents();
    }
    // The key-binding sheet open on the window.
    static DropKeyBindingSheet* openSheet(QWidget* window) {
        // A sheet that has finished can remain a child of the window until it is deleted, so being
        // visible is what tells the open one apart.
        for (auto* sheet : window->findChildren<DropKeyBindingSheet*>()) {
            if (sheet->isVisible()) return sheet;
        }
        return nullptr;
    }
    static void showTab(QWidget* window, const char* page) {
        auto* tabs = control<QTabWidget>(window, "tabContainer");
        // Clicks the middle of the tab itself, so the switch runs through the tab bar as a user's
        // would.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(tabs->indexOf(control<QWidget>(window, page))).center());
        processPendingEvents();
    }
};

}  // namespace

TEST_F(PreferencesTest, TheWindowLoadsEveryPaneFromTheStoredSettings) {
    // These differ from the built-in settings, which are none, info and no debug logs, so a pane
    // that failed to load could not pass by showing its defaults.
    storeSettings({{AppPreferences::startupAction, "find"},
                   {AppPreferences::dropAction, "rename"},
                   {AppPreferences::debugLogs, true},
                   {AppPreferences::dropKeys, QByteArray(R"(["copy",{"characters":"X","modifiers":3}])")}});
    QPointer<PreferencesController> window = open();
    EXPECT_EQ(window->windowTitle(), "Preferences");
    EXPECT_NE(window->menuBar()->findChild<QMenu*>("menuFile"), nullptr) << "it carries the main menu";
    EXPECT_TRUE(globalStore.state().isActive(window));
    EXPECT_EQ(window->activePane(), static_cast<PreferencesPane*>(window->general()));

    EXPECT_EQ(control<QComboBox>(window, "startupActionPopup")->currentIndex(), 3);
    EXPECT_EQ(control<QComboBox>(window, "dropActionPopup")->currentIndex(), 3);
    EXPECT_TRUE(control<QCheckBox>(window, "debugLogsCheckbox")->isChecked());
    // The copy binding comes from the stored list, where 3 is command with option. The next two
    // actions are not in that list and still show their built-in keys.
    EXPECT_EQ(control<QLineEdit>(window, "copyBinding")->text(), QString("Ctrl+Alt+X"));
    EXPECT_EQ(control<QLineEdit>(window, "getInfoBinding")->text(), "I");
    EXPECT_EQ(control<QLineEdit>(window, "renameBinding")->text(), "R");
    // The separators between the choices cannot be chosen.
    EXPECT_EQ(control<QComboBox>(window, "startupActionPopup")->count(), 4);
    // An item without data is a separator; the pop-up counts it, which is why "find" sits at index
    // 3 of 4.
    EXPECT_FALSE(control<QComboBox>(window, "startupActionPopup")->itemData(1).isValid());
    EXPECT_FALSE(control<QComboBox>(window, "dropActionPopup")->itemData(2).isValid());
    for (const auto& line : log.lines()) {
        EXPECT_LT(line.level, spdlog::level::warn) << line.message << ": the tag table and the form disagree?";
    }
    window->close();
}

TEST_F(PreferencesTest, SaveStoresOnlyTheVisiblePaneAndClosesTheWindow) {
    storeSettings({{AppPreferences::startupAction, "newList"}});
    QPointer<PreferencesController> window = open();
    // Changed before the tab is switched, so an unsaved choice is waiting on the General pane when
    // the Advanced pane is saved.
    choose(window, "startupActionPopup", 3);
    showTab(window, "advancedTab");
    EXPECT_EQ(window->activePane(), static_cast<PreferencesPane*>(window->advanced()));
    EXPECT_EQ(control<QComboBox>(window, "sectionPopup")->currentIndex(), 2) << "the pop-up names the section shown";
    click(window, "debugLogsCheckbox");
    click(window, "saveButton");

    // Compared as text, which reads the same whether the file gives back a boolean or a string.
    EXPECT_EQ(stored(AppPreferences::debugLogs).toString(), "true");
    EXPECT_EQ(stored(AppPreferences::startupAction), QVariant("newList")) << "the General pane was not saved";
    // This key was not seeded, so a valid value would mean that saving Advanced had written it.
    EXPECT_FALSE(stored(AppPreferences::dropAction).isValid());
    EXPECT_TRUE(log.contains("saving debug logs setting: true"));
    EXPECT_FALSE(globalStore.state().isActive(window));
    // A closed window may be deleted already or still be waiting for it, and both are accepted.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(PreferencesTest, UseDefaultsThenSaveStoresTheBuiltInSettingsOfTheVisiblePane) {
    const struct {
        const char* tab;
        // Lists what the pane writes together with what it must leave alone. For advancedTab the
        // debug logs go from true to false, while the startup action stays at the seeded "find"
        // and the drop action at "list".
        std::vector<std::pair<const char*, QString>> expected;
    } cases[] = {
        {"generalTab",
         {{AppPreferences::startupAction, "none"},
          {AppPreferences::dropAction, "info"},
          {AppPreferences::debugLogs, "true"}}},
        {"advancedTab",
         {{AppPreferences::startupAction, "find"},
          {AppPreferences::dropAction, "list"},
          {AppPreferences::debugLogs, "false"}}},
        {"dropKeysTab", {{AppPreferences::dropKeys, "[]"}, {AppPreferences::startupAction, "find"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Seeded again in each round, because the Save of the round before has changed the file.
        storeSettings({{AppPreferences::startupAction, "find"},
                       {AppPreferences::dropAction, "list"},
                       {AppPreferences::debugLogs, true},
                       {AppPreferences::dropKeys, QByteArray(R"(["copy",{"characters":"X","modifiers":3}])")}});
        QPointer<PreferencesController> window = open();
        showTab(window, c.tab);
        click(window, "useDefaultsButton");
        EXPECT_TRUE(window->isVisible()) << "Use Defaults stores nothing and keeps the window";
        // Read from the file between the two clicks, so a default written too early would show
        // here.
        EXPECT_EQ(stored(AppPreferences::startupAction), QVariant("find"));
        click(window, "saveButton");
        for (const auto& [key, value] : c.expected) {
            EXPECT_EQ(stored(key).toString(), value) << key;
        }
    }
}

TEST_F(PreferencesTest, AStoredDropActionThatIsNotOfferedShowsInfoAndSavesAsInfo) {
    storeSettings({{AppPreferences::dropAction, "move"}});
    QPointer<PreferencesController> window = open();
    EXPECT_EQ(control<QComboBox>(window, "dropActionPopup")->currentIndex(), 0);
    // Loading falls back to item 0, which is info, and warns once. Saving then replaces the "move"
    // in the file with the choice on screen.
    EXPECT_EQ(log.count("unsupported default action: move"), 1u);
    click(window, "saveButton");
    EXPECT_EQ(stored(AppPreferences::dropAction), QVariant("info"));
    // Nothing was stored for the startup action, but saving the General pane writes both of its
    // choices.
    EXPECT_EQ(stored(AppPreferences::startupAction), QVariant("none"));
}

TEST_F(PreferencesTest, TheSectionPopupChoosesTheTabAndThePaneActedOn) {
    QPointer<PreferencesController> window = open();
    // The window opens on General, so that section comes last and each choice is a real change of
    // tab.
    const struct {
        int section;
        PreferencesPane* pane;
        const char* page;
    } cases[] = {
        {1, window->dropKeys(), "dropKeysTab"},
        {2, window->advanced(), "advancedTab"},
        {0, window->general(), "generalTab"},
    };
    for (const auto& c : cases) {
        choose(window, "sectionPopup", c.section);
        EXPECT_EQ(window->activePane(), c.pane) << c.page;
        EXPECT_EQ(control<QTabWidget>(window, "tabContainer")->currentWidget(), control<QWidget>(window, c.page));
    }
    choose(window, "sectionPopup", 2);
    // Ticked first, so that Use Defaults has something to undo; had it acted on another pane, the
    // box would stay ticked.
    click(window, "debugLogsCheckbox");
    click(window, "useDefaultsButton");
    EXPECT_FALSE(control<QCheckBox>(window, "debugLogsCheckbox")->isChecked()) << "Use Defaults acted on Advanced";
    window->close();
}

TEST_F(PreferencesTest, ClosingStoresNothingAndLetsTheWindowGoOnce) {
    QPointer<PreferencesController> window = open();
    // Item 2 is newList and not the default, so there is an unsaved change for the close to drop.
    choose(window, "startupActionPopup", 2);
    window->close();
    processPendingEvents();
    EXPECT_FALSE(stored(AppPreferences::startupAction).isValid());
    EXPECT_FALSE(globalStore.state().isActive(window));
    EXPECT_TRUE(processEventsUntil([&] {
        // Deferred deletions are not run by plain event processing outside an event loop, so they
        // are sent here until the pointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    })) << "the global state let it go";
}

TEST_F(PreferencesTest, AFailingSaveKeepsTheWindowOpenAndAlerts) {
    storeSettings({{AppPreferences::startupAction, "find"}});
    // Opened while the first path is still in use; the path changes afterwards, so loading works
    // and saving is what fails.
    QPointer<PreferencesController> window = open();
    // The settings file cannot be written from now on: its folder is replaced by a file.
    UserDefaults::setStandardPath(QString::fromStdString(dir.write("blocked", "a file") + "/Tavrin.conf"));
    // The same window is used for all three panes, so a failed save has to leave it able to switch
    // tabs and save again.
    for (const char* tab : {"generalTab", "dropKeysTab", "advancedTab"}) {
        SCOPED_TRACE(tab);
        // Alerts and log lines are emptied in each round, so the counts of 1 below belong to the
        // pane just saved.
        alerts->shown.clear();
        log.clear();
        showTab(window, tab);
        click(window, "saveButton");
        ASSERT_EQ(alerts->shown.size(), 1u);
        EXPECT_EQ(alerts->shown[0].style, AlertRequest::Style::critical);
        EXPECT_EQ(alerts->shown[0].message, "Failed to save preferences");
        EXPECT_EQ(alerts->shown[0].buttons, QStringList{"OK"});
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(globalStore.state().isActive(window));
        // The line carries the name of the active pane, so this also confirms which pane the save
        // went to.
        EXPECT_EQ(log.count("failed to save setting. pane=" + window->activePane()->name().toStdString() +
                            " error=the settings file could not be written"),
                  1u);
    }
    // stored() still reads the first file, which none of the failed saves may have touched.
    EXPECT_EQ(stored(AppPreferences::startupAction), QVariant("find"));
    window->close();
}

TEST_F(PreferencesTest, ARecordedBindingIsShownThenStoredOnSave) {
    QPointer<PreferencesController> window = open();
    showTab(window, "dropKeysTab");
    click(window, "renameButton");
    DropKeyBindingSheet* sheet = openSheet(window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->parentWidget(), window.data());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // Alt goes down by itself before Z, as on a keyboard, so the sheet sees the modifier before
    // the key that uses it.
    QTest::keyPress(sheet, Qt::Key_Alt);
    QTest::keyClick(sheet, Qt::Key_Z, Qt::AltModifier);
    click(sheet, "saveButton");
    EXPECT_EQ(control<QLineEdit>(window, "renameBinding")->text(), QString("Alt+Z"));
    EXPECT_FALSE(stored(AppPreferences::dropKeys).isValid()) << "recorded, not yet saved";

    // A binding recorded for an action no drop runs is shown but not stored.
    window->dropKeys()->setBinding(DropAction(DropAction::similar).tag());
    DropKeyBindingSheet* second = openSheet(window);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, sheet);
    QTest::keyClick(second, Qt::Key_Y);
    click(second, "saveButton");
    EXPECT_EQ(control<QLineEdit>(window, "findSimilarBinding")->text(), "Y");

    click(window, "saveButton");
    // The list alternates action names and bindings, and 2 is option, shown above as Alt. It holds
    // just the recorded rename: the built-in bindings are left out along with the one for similar.
    EXPECT_EQ(stored(AppPreferences::dropKeys), QVariant(QByteArray(R"(["rename",{"characters":"Z","modifiers":2}])")));
}

TEST_F(PreferencesTest, ShowPreferencesOpensANewWindowAnnouncedTwiceEachTime) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    Analytics::install(analytics);
    // The command performed on the shared store below opens its windows through the opener
    // installed here.
    installPreferencesWindowOpener();
    for (int i = 0; i < 2; ++i) GlobalStore::shared().perform(GlobalCommands<GlobalState>::showPreferences());
    std::vector<QPointer<PreferencesController>> windows;
    ASSERT_TRUE(processEventsUntil([&] {
        // The condition is tried repeatedly until both windows are up, so the list starts empty in
        // each try; otherwise one window seen twice would count as two.
        windows.clear();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<PreferencesController*>(widget); window && window->isVisible())
                windows.emplace_back(window);
        }
        return windows.size() == 2;
    }));
    // The openers and the analytics belong to the whole process, so both are reset before later
    // tests can open windows or record events through them.
    WindowOpeners::shared() = WindowOpeners{};
    Analytics::install(nullptr);
    size_t openings = 0;
    for (const auto& event : analytics->events()) {
        if (event.name == "Window Opened" && event.properties.value("controller") == "PreferencesController")
            ++openings;
    }
    // Two windows with two events each make 4, while the log line appears once per window.
    EXPECT_EQ(openings, 4u);
    EXPECT_EQ(log.count("showing preferences window"), 2u);
    for (const auto& window : windows) {
        // These windows were opened through the shared store, so they are looked up there and not
        // in the fixture's own.
        EXPECT_TRUE(GlobalStore::shared().state().isActive(window));
        window->close();
        // No events are processed after close(), so the window has to leave the state during that
        // call and not at its later deletion.
        EXPECT_FALSE(GlobalStore::shared().state().isActive(window));
    }
}
