/*
 * Checks the way from the keys held during a drop to the action that is performed. The first tests
 * cover the values and their stored forms: actions, modifier sets, held keys and the user's
 * bindings. `DropActionChoice` then weighs bindings, built-in keys and the stored setting against
 * each other, and the last tests execute drop and startup actions with window openers that record
 * their calls. Tests of the choice use a settings file in a temporary directory; tests of
 * execution replace the shared `WindowOpeners`, which have to be reset after each test.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "app/AppPreferences.h"
#include "app/DropAction.h"
#include "app/DropActionChoice.h"
#include "app/DropKeyBindings.h"
#include "app/DropKeys.h"
#include "app/ModifierKeys.h"
#include "app/StartupAction.h"
#include "app/WindowOpeners.h"
#include "platform/UserDefaults.h"
#include "support/EventLoop.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "files/FileSystems.h"

using namespace tavrin;

namespace {

// An absent modifier set and an empty one are different values here: `std::nullopt` leaves the
// modifiers out, while `ModifierKeys()` says that none is held. The tables below depend on passing
// the right one.
DropKeys keys(std::optional<QString> characters, std::optional<ModifierKeys> modifiers) {
    return DropKeys{std::move(characters), modifiers};
}

// Collects what iterating the set yields, so that a comparison covers the order as well as the
// members. Bits without a known modifier do not show up in the result.
std::vector<ModifierKeys> members(ModifierKeys set) {
    std::vector<ModifierKeys> result;
    for (ModifierKeys member : set) result.push_back(member);
    return result;
}

}  // namespace

TEST(DropAction, CasesTagsAndRawValues) {
    // The position in this list is also the expected tag, from "info" at 0 to "ask" at 8. Putting
    // a new name anywhere but at the end shifts the tags of the names after it.
    const std::vector<QString> rawValues = {"info", "list", "rename", "move", "copy", "group", "alias", "similar", "ask"};
    // Stops the test on a different count, since the loop indexes both lists with the same `i`.
    ASSERT_EQ(DropAction::allCases().size(), rawValues.size());
    for (size_t i = 0; i < rawValues.size(); ++i) {
        const DropAction action = DropAction::allCases()[i];
        EXPECT_EQ(action.rawValue(), rawValues[i]);
        EXPECT_EQ(action.tag(), int(i));
        EXPECT_EQ(DropAction::from(int(i)), action);
        EXPECT_EQ(DropAction::fromRawValue(rawValues[i]), action);
    }
    EXPECT_EQ(DropAction::from(8), DropAction::ask);
    // Nine cases give the tags 0 to 8, so 9 and -1 are the nearest values outside the range.
    EXPECT_EQ(DropAction::from(9), std::nullopt);
    EXPECT_EQ(DropAction::from(-1), std::nullopt);
    // Raw values match exactly, including case and blanks. "newList" is the raw value of a startup
    // action and means nothing to a drop.
    for (const QString junk : {"Info", "INFO", " info", "", "newList"}) EXPECT_EQ(DropAction::fromRawValue(junk), std::nullopt) << junk.toStdString();
}

TEST(DropAction, BuiltInKeysAndTheActionForHeldKeys) {
    // The built-in letter keys carry no modifier set at all, yet a held letter finds its action
    // only with an empty set, as the table below shows.
    EXPECT_EQ(DropAction(DropAction::move).defaultKey(), keys("M", std::nullopt));
    EXPECT_EQ(DropAction(DropAction::similar).defaultKey(), keys("S", std::nullopt));
    EXPECT_EQ(DropAction(DropAction::ask).defaultKey(), keys(std::nullopt, ModifierKeys::command));

    const ModifierKeys none;
    const struct {
        DropKeys held;
        std::optional<DropAction> expected;
    } cases[] = {
        {keys("c", none), DropAction::copy},
        {keys("m", none), DropAction::move},
        {keys("I", none), DropAction::info},
        {keys("L", none), DropAction::list},
        {keys("r", none), DropAction::rename},
        {keys("G", none), DropAction::group},
        {keys("a", none), DropAction::alias},
        {keys("S", none), DropAction::similar},
        {keys("c", std::nullopt), std::nullopt},
        {keys("M", ModifierKeys::shift), std::nullopt},
        {keys("IC", none), std::nullopt},
        {keys("X", none), std::nullopt},
        {keys("", none), std::nullopt},
        {keys(std::nullopt, ModifierKeys::command), DropAction::ask},
        {keys(std::nullopt, ModifierKeys{ModifierKeys::command, ModifierKeys::shift}), std::nullopt},
        {keys(std::nullopt, none), std::nullopt},
        {keys(std::nullopt, std::nullopt), std::nullopt},
    };
    // Letters match in either case, but one at a time and with no modifier down: "c" with an empty
    // set gives copy, while "M" with shift and "IC" give nothing. Command alone gives ask; adding
    // shift gives nothing again. Held keys whose modifiers are absent match no action.
    for (const auto& c : cases) {
        EXPECT_EQ(DropAction::defaultAction(c.held), c.expected) << c.held.description().toStdString();
    }
}

TEST(ModifierKeys, IteratesInItsOwnOrderAndMapsQtModifiers) {
    // Command is bit 1, option 2, shift 4 and control 8, so 15 holds all four. Iteration does not
    // follow the bits: option (2) comes first and shift (4) last.
    const ModifierKeys all(15);
    EXPECT_EQ(members(all), (std::vector<ModifierKeys>{ModifierKeys::option, ModifierKeys::control,
                                                       ModifierKeys::command, ModifierKeys::shift}));
    EXPECT_TRUE(members(ModifierKeys(0)).empty());
    // Shift is named first but yielded second: the order belongs to the type, not to the way the
    // set was built.
    EXPECT_EQ(members(ModifierKeys{ModifierKeys::shift, ModifierKeys::option}),
              (std::vector<ModifierKeys>{ModifierKeys::option, ModifierKeys::shift}));
    EXPECT_EQ(members(ModifierKeys(16 | 4)), std::vector<ModifierKeys>{ModifierKeys::shift});  // unknown bits are kept, not yielded
    EXPECT_EQ(all.description(), "[option, control, command, shift]");

    const struct {
        Qt::KeyboardModifiers qt;
        ModifierKeys expected;
    } cases[] = {
        {Qt::ControlModifier, ModifierKeys::command},
        {Qt::AltModifier, ModifierKeys::option},
        {Qt::ShiftModifier, ModifierKeys::shift},
        {Qt::MetaModifier, ModifierKeys::control},
        {Qt::KeypadModifier | Qt::GroupSwitchModifier, ModifierKeys()},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, ModifierKeys(5)},
    };
    // Qt's Control becomes command and its Meta becomes control. Keypad and group switch have no
    // counterpart and fall away, so Control, Shift and Keypad together give 1 + 4 = 5.
    for (const auto& c : cases) EXPECT_EQ(ModifierKeys::from(c.qt), c.expected) << int(c.qt);
}

TEST(DropKeys, EncodesOnlyThePresentMembers) {
    const struct {
        DropKeys keys;
        QByteArray json;
    } cases[] = {
        {keys(std::nullopt, std::nullopt), "{}"},
        {keys("X", ModifierKeys(3)), R"({"characters":"X","modifiers":3})"},
        {keys("L", ModifierKeys()), R"({"characters":"L","modifiers":0})"},
        {keys(std::nullopt, ModifierKeys::command), R"({"modifiers":1})"},
    };
    // Each row goes both ways, so the encoded form must also decode to an equal value. An empty
    // modifier set is written as 0 and an absent one is left out, which keeps the two apart in
    // storage. Comparing whole strings works because `QJsonObject` keeps its keys sorted.
    for (const auto& c : cases) {
        EXPECT_EQ(QJsonDocument(c.keys.encoded()).toJson(QJsonDocument::Compact), c.json);
        EXPECT_EQ(DropKeys::decoded(QJsonDocument::fromJson(c.json).object()), c.keys) << c.json.constData();
    }
    // One member of the wrong type rejects the whole object instead of being skipped: a number for
    // the characters, or text or a fraction for the modifiers.
    for (const char* junk : {R"({"characters":1})", R"({"modifiers":"1"})", R"({"modifiers":1.5})"}) {
        EXPECT_EQ(DropKeys::decoded(QJsonDocument::fromJson(junk).object()), std::nullopt) << junk;
    }
    EXPECT_NE(keys("I", std::nullopt), keys("I", ModifierKeys()));
}

TEST(DropKeyBindings, DecodesTheStoredArrayAndFindsTheHeldBinding) {
    // The stored form is a flat array in which an action's raw value is followed by its keys, so
    // three bindings take six elements.
    const auto bindings = DropKeyBindings::decoded(
        R"(["copy",{"characters":"X","modifiers":3},"list",{"characters":"L","modifiers":0},)"
        R"("copy",{"characters":"Y","modifiers":1}])");
    ASSERT_TRUE(bindings);
    EXPECT_EQ(bindings->bindings().size(), 2u);  // the later "copy" wins
    EXPECT_EQ(bindings->actionFor(keys("y", ModifierKeys::command)), DropAction::copy);
    // The first "copy" was X with command and option, 1 + 2 = 3. The later one replaced it, so
    // these keys no longer find anything.
    EXPECT_EQ(bindings->actionFor(keys("X", ModifierKeys(3))), std::nullopt);
    EXPECT_EQ(bindings->actionFor(keys("l", ModifierKeys())), DropAction::list);
    EXPECT_EQ(bindings->actionFor(keys("L", ModifierKeys::shift)), std::nullopt);

    // In order: a name without keys, an unknown action, keys that are not an object, an object in
    // place of the array, and text that is not JSON. `error` is declared inside the loop, so a
    // message from one row cannot stand in for the next.
    for (const char* junk : {R"(["copy"])", R"(["paste",{}])", R"(["copy",3])", "{}", "not json"}) {
        QString error;
        EXPECT_FALSE(DropKeyBindings::decoded(junk, &error)) << junk;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(DropKeyBindings, AnEmptyBindingMatchesNothingAndTheRecordedSpaceBarMatchesTheHeldOne) {
    const struct {
        const char* what;
        const char* stored;
        DropKeys held;
        std::optional<DropAction> expected;
    } cases[] = {
        {"an empty recording, plain drop", R"(["rename",{"modifiers":0}])", keys(std::nullopt, ModifierKeys()), std::nullopt},
        {"nothing at all, plain drop", R"(["rename",{}])", keys(std::nullopt, ModifierKeys()), std::nullopt},
        {"empty characters, plain drop", R"(["rename",{"characters":"","modifiers":0}])",
         keys(std::nullopt, ModifierKeys()), std::nullopt},
        {"an empty recording, a letter held", R"(["rename",{"modifiers":0}])", keys("x", ModifierKeys()), std::nullopt},
        {"empty characters with a modifier", R"(["rename",{"characters":"","modifiers":1}])",
         keys(std::nullopt, ModifierKeys::command), DropAction::rename},
        {"the space bar", R"(["list",{"characters":"space","modifiers":0}])", keys(" ", ModifierKeys()), DropAction::list},
        {"the space bar with option", R"(["copy",{"characters":"space","modifiers":2}])", keys(" ", ModifierKeys::option),
         DropAction::copy},
        {"the space bar, option not held", R"(["copy",{"characters":"space","modifiers":2}])", keys(" ", ModifierKeys()),
         std::nullopt},
        {"letters spelling the word are not the space bar", R"(["list",{"characters":"space","modifiers":0}])",
         keys("space", ModifierKeys()), std::nullopt},
    };
    // A binding with neither characters nor a modifier would equal the keys of a plain drop and
    // claim it, so it has to match nothing. Empty characters count as absent once a modifier is
    // there: "" with 1 matches command held alone. The space bar is stored as the word "space" but
    // held as " "; holding the text "space" is not the same key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bindings = DropKeyBindings::decoded(c.stored);
        // Empty bindings decode without error; it is the lookup in `actionFor` that passes them
        // over.
        ASSERT_TRUE(bindings);
        EXPECT_EQ(bindings->actionFor(c.held), c.expected);
    }
}

namespace {

// Members are built in the order they are declared, so `dir` has to stay above `defaults`, which
// takes a path inside it. In reverse, `defaults` is destroyed while the directory object still
// exists.
struct Choice : ::testing::Test {
    TempDir dir;
    UserDefaults defaults{QString::fromStdString(dir.file("Tavrin.conf"))};
    LogCapture log;
};

}  // namespace

TEST_F(Choice, HeldKeysThenTheSettingThenInfo) {
    const DropKeys nothingHeld = keys(std::nullopt, ModifierKeys());
    const struct {
        std::optional<QString> setting;
        DropAction expected;
    } cases[] = {
        {std::nullopt, DropAction::info},
        {QString("list"), DropAction::list},
        {QString("group"), DropAction::group},
        {QString("List"), DropAction::info},
        {QString("junk"), DropAction::info},
    };
    for (const auto& c : cases) {
        // All rows share one `defaults`, so the unset row removes the key; merely skipping it
        // would let an earlier value through if the rows were reordered.
        if (c.setting) defaults.setValue(AppPreferences::dropAction, *c.setting);
        else defaults.remove(AppPreferences::dropAction);
        // Without this, a message from an earlier row could satisfy the `contains` checks below.
        log.clear();
        // "List" ends at info as "junk" does, because a setting is matched as an exact raw value
        // and one that fails falls back to info.
        EXPECT_EQ(DropActionChoice::choose(nothingHeld, defaults), c.expected) << c.setting.value_or("unset").toStdString();
        EXPECT_TRUE(log.contains("no alternate action associated with keyboard state: " +
                                 nothingHeld.description().toStdString()));
        EXPECT_TRUE(log.contains("no alternate drop launch detected. using default action: " +
                                 c.expected.rawValue().toStdString()));
    }

    log.clear();
    defaults.setValue(AppPreferences::dropAction, "list");
    // The setting says list, but M is the built-in key of move and the keys are asked first. The
    // log holds exactly one message, so neither fallback was reported.
    EXPECT_EQ(DropActionChoice::choose(keys("m", ModifierKeys()), defaults), DropAction::move);
    EXPECT_EQ(log.messages(), std::vector<std::string>{"found default drop key setting: move"});
}

TEST_F(Choice, TheUserBindingComesFirstAndABadSettingIsIgnored) {
    // M is also the built-in key of move, so rename shows that the user's binding is asked first.
    // C is not bound by the user and still reaches the built-in copy.
    defaults.setValue(AppPreferences::dropKeys, QByteArray(R"(["rename",{"characters":"M","modifiers":0}])"));
    EXPECT_EQ(DropActionChoice::choose(keys("m", ModifierKeys()), defaults), DropAction::rename);
    EXPECT_EQ(DropActionChoice::choose(keys("c", ModifierKeys()), defaults), DropAction::copy);

    // A name without keys does not decode. The failure is logged once and the built-in keys still
    // apply, so M is move again.
    defaults.setValue(AppPreferences::dropKeys, QByteArray("[\"rename\"]"));
    log.clear();
    EXPECT_EQ(DropActionChoice::choose(keys("m", ModifierKeys()), defaults), DropAction::move);
    EXPECT_EQ(log.count("failed to read the drop key bindings"), 1u);
}

TEST_F(Choice, AnEmptyUserBindingLeavesPlainDropsToTheSetting) {
    // Modifiers 0 without characters is just what a plain drop holds. If this binding matched,
    // every plain drop would rename and the setting would never be reached.
    defaults.setValue(AppPreferences::dropKeys, QByteArray(R"(["rename",{"modifiers":0}])"));
    defaults.setValue(AppPreferences::dropAction, "list");
    EXPECT_EQ(DropActionChoice::choose(keys(std::nullopt, ModifierKeys()), defaults), DropAction::list);
}

TEST_F(Choice, BindingsStoredAsTextAreTakenAsMissing) {
    const QString path = QString::fromStdString(dir.file("text.conf"));
    {
        // A second `UserDefaults` reads the value back from the file, so the writer synchronizes
        // and goes out of scope first.
        UserDefaults writer(path);
        writer.setValue(AppPreferences::dropKeys, QString(R"(["rename",{"characters":"M","modifiers":0}])"));
        writer.synchronize();
    }
    UserDefaults reread(path);
    log.clear();
    EXPECT_EQ(DropActionChoice::choose(keys("m", ModifierKeys()), reread), DropAction::move);
    // Text in place of bytes reads as no value at all, so nothing is decoded and no failure is
    // logged, unlike bytes that do not decode.
    EXPECT_EQ(log.count("failed to read the drop key bindings"), 0u);
    EXPECT_EQ(reread.data(AppPreferences::dropKeys), std::nullopt);
}

namespace {

// Gives the actions a store and records each window opened as its name and items, in the order of
// the calls.
struct Actions : ::testing::Test {
    LogCapture log;
    Store<GlobalState> store{GlobalState{}};
    std::vector<std::pair<std::string, std::vector<Path>>> opened;

    void SetUp() override {
        auto record = [this](const char* window) {
            return [this, window](const std::vector<Path>& items) { opened.emplace_back(window, items); };
        };
        // The members are filled by position, so the order of the names matters. The find opener
        // takes no items and records an empty list, and the last two stay empty.
        WindowOpeners::shared() = WindowOpeners{record("info"), record("list"), record("rename"), [this] { opened.emplace_back("find", std::vector<Path>{}); }, {}, {}};
    }
    // The openers capture `this`. Left in the shared object, they would point at a destroyed
    // fixture once the test is over.
    void TearDown() override { WindowOpeners::shared() = WindowOpeners{}; }
};

}  // namespace

TEST_F(Actions, DropActionsPerformTheirCommandOrWarn) {
    const std::vector<Path> paths = {Path(FileSystems::defaultFileSystem(), Path::fileUrl("/a b")),
                                     Path(FileSystems::defaultFileSystem(), Path::fileUrl("/c"))};
    // Each of the three has to pass on the same paths, unchanged and once, to its own window.
    for (DropAction action : {DropAction::info, DropAction::list, DropAction::rename}) action.execute(paths, store);
    EXPECT_EQ(opened, (decltype(opened){{"info", paths}, {"list", paths}, {"rename", paths}}));

    opened.clear();
    for (DropAction action : {DropAction::group, DropAction::alias, DropAction::similar, DropAction::ask}) {
        action.execute(paths, store);
        // The log is not cleared between actions; the raw value in the message tells them apart.
        EXPECT_TRUE(log.contains("unsupported drop action: " + action.rawValue().toStdString()));
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(Actions, StartupActions) {
    // "None" and "newlist" fail on case alone, and "list" is the drop action's raw value, where
    // startup uses "newList".
    for (const QString junk : {"", "None", "list", "newlist"}) EXPECT_EQ(StartupAction::fromRawValue(junk), std::nullopt);
    // "none" is an action of its own that opens nothing, not a failed lookup, so the result can be
    // dereferenced.
    StartupAction::fromRawValue("none")->execute(store);
    EXPECT_TRUE(opened.empty());
    // Startup has no dropped files, so the list window opens with an empty list of items.
    StartupAction::fromRawValue("newList")->execute(store);
    StartupAction::fromRawValue("find")->execute(store);
    EXPECT_EQ(opened, (decltype(opened){{"list", {}}, {"find", {}}}));
}
