/*
 * Checks how drop key bindings travel between the preference fields, the stored JSON bytes and the
 * list shown to the user. Saving first coalesces each field, dropping a binding equal to the
 * built-in one, and then writes the rest as one flat array of alternating action names and
 * bindings. Loading starts from the defaults and lays the stored bindings over them, or gives
 * nothing when the setting is absent or unreadable. The fixture keeps the temporary folder, the
 * log and the settings together, and results are read through a fresh UserDefaults so that they
 * come from the file.
 */
#include <gtest/gtest.h>

#include "app/AppPreferences.h"
#include "platform/Analytics.h"
#include "platform/UserDefaults.h"
#include "preferences_window/DropKeySettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::preferences;

namespace {

DropKeys keys(std::optional<QString> characters, std::optional<ModifierKeys> modifiers) {
    return DropKeys{std::move(characters), modifiers};
}

// Puts each binding at the slot given by its action's tag; slots not named stay empty, which
// stands for a field without a binding.
DropKeySettings::FieldValues fields(std::initializer_list<std::pair<DropAction, DropKeys>> bindings) {
    DropKeySettings::FieldValues values;
    for (const auto& [action, binding] : bindings) values[size_t(action.tag())] = binding;
    return values;
}

struct DropKeySettingsTest : ::testing::Test {
    TempDir dir;
    LogCapture log;
    // Has to be declared after dir, whose path it uses while the members are initialised.
    UserDefaults defaults{QString::fromStdString(dir.file("Tavrin.conf"))};

    QByteArray saved(const DropKeySettings::FieldValues& values) {
        EXPECT_FALSE(DropKeySettings::save(defaults, values));
        // A second instance on the same path reads what reached the file, not what the first one
        // holds in memory.
        UserDefaults reread(defaults.path());
        // "(none)" sets a missing setting apart from a stored empty array, "[]".
        return reread.data(AppPreferences::dropKeys).value_or("(none)");
    }
};

}  // namespace

TEST(DropKeySettings, CoalescingKeepsOnlyBindingsThatDifferFromTheBuiltInOne) {
    const struct {
        const char* what;
        // An absent modifier set and an empty one are different values: "I" with none equals the
        // built-in binding and is dropped, "I" with an empty set does not and is kept.
        std::optional<DropKeys> setting;
        DropAction action;
        // A kept binding must come back unchanged; otherwise the result is nullopt, which means
        // the built-in binding applies.
        bool kept;
    } cases[] = {
        {"none", std::nullopt, DropAction::info, false},
        {"the built-in letter", keys("I", std::nullopt), DropAction::info, false},
        {"the built-in letter with an empty set", keys("I", ModifierKeys()), DropAction::info, true},
        {"another action's letter", keys("L", std::nullopt), DropAction::info, true},
        {"a lower-case letter", keys("i", std::nullopt), DropAction::info, true},
        {"the built-in command alone", keys(std::nullopt, ModifierKeys::command), DropAction::ask, false},
        {"nothing at all", keys(std::nullopt, std::nullopt), DropAction::copy, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DropKeySettings::coalesce(c.setting, c.action), c.kept ? c.setting : std::nullopt);
    }
}

TEST_F(DropKeySettingsTest, SavedBytesHoldOnlyTheFiveActionsThatDifferFromTheirDefaults) {
    const struct {
        const char* what;
        DropKeySettings::FieldValues values;
        // Modifiers are stored as a sum of bits: command 1, option 2, shift 4, so command with
        // option gives 3. A part that is absent is left out of the object, while an empty modifier
        // set is written as 0.
        QByteArray stored;
    } cases[] = {
        {"nothing in the fields", {}, "[]"},
        {"every field at its default",
         fields({{DropAction::info, DropAction(DropAction::info).defaultKey()},
                 {DropAction::list, DropAction(DropAction::list).defaultKey()},
                 {DropAction::rename, DropAction(DropAction::rename).defaultKey()},
                 {DropAction::move, DropAction(DropAction::move).defaultKey()},
                 {DropAction::copy, DropAction(DropAction::copy).defaultKey()}}),
         "[]"},
        {"copy on command and option X", fields({{DropAction::copy, keys("X", ModifierKeys(3))}}),
         R"(["copy",{"characters":"X","modifiers":3}])"},
        {"a recorded plain L differs from the default's absent set",
         fields({{DropAction::list, keys("L", ModifierKeys())}}), R"(["list",{"characters":"L","modifiers":0}])"},
        {"in the order info, list, rename, copy, move",
         fields({{DropAction::move, keys("M", ModifierKeys::shift)},
                 {DropAction::copy, keys("C", ModifierKeys::shift)},
                 {DropAction::info, keys(std::nullopt, ModifierKeys::option)}}),
         R"(["info",{"modifiers":2},"copy",{"characters":"C","modifiers":4},"move",{"characters":"M","modifiers":4}])"},
        {"two actions on one binding",
         fields({{DropAction::info, keys("Q", ModifierKeys())}, {DropAction::rename, keys("Q", ModifierKeys())}}),
         R"(["info",{"characters":"Q","modifiers":0},"rename",{"characters":"Q","modifiers":0}])"},
        {"the four actions no drop runs are left out",
         fields({{DropAction::ask, keys("K", ModifierKeys())},
                 {DropAction::group, keys("Q", ModifierKeys())},
                 {DropAction::alias, keys("W", ModifierKeys())},
                 {DropAction::similar, keys("E", ModifierKeys())}}),
         "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one settings file, so each save has to replace the bytes of the case
        // before it; the last one must bring the array back to "[]".
        EXPECT_EQ(saved(c.values), c.stored);
    }
}

TEST_F(DropKeySettingsTest, LoadingShowsTheStoredBindingElseTheDefaultAndIgnoresWhatCannotBeRead) {
    using Shown = std::vector<std::pair<DropAction, DropKeys>>;
    // The order on display puts move before copy, unlike the stored order, where copy comes first.
    // Index 4 below is therefore copy, and index 1 is list.
    const Shown defaultsShown = {{DropAction::info, keys("I", std::nullopt)},
                                 {DropAction::list, keys("L", std::nullopt)},
                                 {DropAction::rename, keys("R", std::nullopt)},
                                 {DropAction::move, keys("M", std::nullopt)},
                                 {DropAction::copy, keys("C", std::nullopt)}};
    Shown copyOnX = defaultsShown;
    copyOnX[4].second = keys("X", ModifierKeys(3));
    Shown listOnY = defaultsShown;
    listOnY[1].second = keys("Y", ModifierKeys());

    const struct {
        const char* what;
        // Held as a QVariant so that a case can store text in place of bytes, a type that loading
        // does not accept.
        std::optional<QVariant> stored;  // none: no setting at all
        // None means that loading gave up as a whole: one bad element makes the result nullopt,
        // not a list with the remaining bindings in it.
        std::optional<Shown> shown;
        // Bytes that cannot be decoded are logged once. A missing setting, or one of the wrong
        // type, counts as no data and passes silently.
        bool logged;  // "failed to load settings: "
    } cases[] = {
        {"no setting", std::nullopt, std::nullopt, false},
        {"the empty array", QByteArray("[]"), defaultsShown, false},
        {"one binding", QByteArray(R"(["copy",{"characters":"X","modifiers":3}])"), copyOnX, false},
        {"a key given twice takes the later value",
         QByteArray(R"(["list",{"characters":"Z"},"list",{"characters":"Y","modifiers":0}])"), listOnY, false},
        {"an action no drop runs is read and ignored", QByteArray(R"(["ask",{"characters":"K"}])"), defaultsShown,
         false},
        {"an odd number of elements", QByteArray(R"(["copy"])"), std::nullopt, true},
        {"an unknown key", QByteArray(R"(["paste",{"characters":"P"}])"), std::nullopt, true},
        {"a value that is no binding", QByteArray(R"(["copy","X"])"), std::nullopt, true},
        {"a binding with a text for modifiers", QByteArray(R"(["copy",{"modifiers":"1"}])"), std::nullopt, true},
        {"not JSON", QByteArray("copy=X"), std::nullopt, true},
        {"text where data is expected", QVariant(QString(R"(["copy",{"characters":"X","modifiers":3}])")), std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file for each case keeps a value stored by one from being found by the next, which
        // matters most for the case that stores nothing.
        const QString path = QString::fromStdString(dir.file(std::string(c.what) + ".conf"));
        {
            UserDefaults writer(path);
            if (c.stored) writer.setValue(AppPreferences::dropKeys, *c.stored);
            // Forces the value into the file before another instance reads it, and stops here if
            // the write failed.
            ASSERT_FALSE(writer.synchronize());
        }
        // The log belongs to the fixture and lives through the whole loop, so earlier messages
        // would spoil the count below.
        log.clear();
        EXPECT_EQ(DropKeySettings::load(UserDefaults(path)), c.shown);
        EXPECT_EQ(log.count("failed to load settings: "), c.logged ? 1u : 0u);
    }
}

TEST_F(DropKeySettingsTest, WhatIsSavedLoadsBackAndTheLogSaysWhatWasCompared) {
    const auto values = fields({{DropAction::rename, keys("space", ModifierKeys::option)},
                                {DropAction::info, DropAction(DropAction::info).defaultKey()}});
    EXPECT_FALSE(DropKeySettings::save(defaults, values));
    const auto shown = DropKeySettings::load(UserDefaults(defaults.path()));
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)[2], std::make_pair(DropAction(DropAction::rename), keys("space", ModifierKeys::option)));
    // Info was saved at its default and so was not written; it shows up here because loading fills
    // the gaps from the built-in bindings.
    EXPECT_EQ((*shown)[0], std::make_pair(DropAction(DropAction::info), keys("I", std::nullopt)));

    EXPECT_TRUE(
        log.contains("comparing default setting for info with current setting: "
                     "DropKeys(characters: I, modifiers: none)"));
    EXPECT_TRUE(
        log.contains("comparing default setting for rename with current setting: "
                     "DropKeys(characters: space, modifiers: [option])"));
    EXPECT_EQ(log.count("comparing default setting for "), 2u) << "only fields that hold a binding are compared";
    // The summary is logged after coalescing: info held a binding and was compared, yet appears as
    // none because it matched its default.
    EXPECT_TRUE(
        log.contains("all settings: [info: none, list: none, rename: DropKeys(characters: space, modifiers: "
                     "[option]), copy: none, move: none]"));
}

TEST_F(DropKeySettingsTest, AFileThatCannotBeWrittenIsReportedAndTheSettingStaysAsItWas) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    Analytics::install(analytics);
    // A plain file takes the place of the settings folder, so the write fails even for root, whom
    // file permissions would not stop.
    dir.write("blocked", "a file where the settings folder should be");
    UserDefaults blocked(QString::fromStdString(dir.file("blocked/Tavrin.conf")));

    const std::error_code error =
        DropKeySettings::save(blocked, fields({{DropAction::copy, keys("X", ModifierKeys(3))}}));
    // Removed before the checks, since a failing ASSERT returns at once and would leave the global
    // recorder in place for later tests.
    Analytics::install(nullptr);
    EXPECT_TRUE(error);
    // The failed write is undone in memory too, so the instance does not claim a binding that the
    // file lacks.
    EXPECT_EQ(blocked.data(AppPreferences::dropKeys), std::nullopt);
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, "dropkey-save-failure");
    // The event carries no details; the bindings and the error text go to the log only.
    EXPECT_TRUE(analytics->events()[0].properties.isEmpty());
    // The 3 passed in prints as option, command: names follow the fixed display order, not the
    // value of the bits.
    EXPECT_TRUE(
        log.contains("failed to write dropkeys to settings. settings=[info: none, list: none, rename: none, "
                     "copy: DropKeys(characters: X, modifiers: [option, command]), move: none] error=" +
                     error.message()));
}
