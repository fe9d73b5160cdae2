/*
 * Replays key presses, modifier changes and timer expiries on a KeyBindingRecorder and checks the
 * text it shows and the binding it would save. A modifier press is taken at once, while a release
 * waits for an interval that a further event can cut short. FakeTimer stands in for that interval,
 * so no test waits for real time. The last tests check that the log names the modifiers but not
 * the characters, and how ModifierFlags describes itself and reduces to the modifiers a binding
 * stores.
 */
#include <gtest/gtest.h>

#include "preferences_window/KeyBindingRecorder.h"
#include "support/LogCapture.h"

using namespace tavrin;
using namespace tavrin::preferences;

namespace {

constexpr uint32_t command = ModifierFlags::command;
constexpr uint32_t option = ModifierFlags::option;
constexpr uint32_t shift = ModifierFlags::shift;
constexpr uint32_t control = ModifierFlags::control;
constexpr uint32_t capsLock = ModifierFlags::capsLock;

// The release timer, run by hand: `pass()` is the interval going by without another event.
struct FakeTimer {
    // The handler the recorder set last; empty when no release is waiting.
    std::function<void()> pending;
    int restarts = 0;

    // The returned function holds this object by address, so the timer has to outlive the
    // recorder. The tests declare it first, which destroys it last.
    KeyBindingRecorder::ReleaseTimer timer() {
        return [this](std::function<void()> handler) {
            pending = std::move(handler);
            // An empty handler clears the wait and does not count as a restart.
            if (pending) ++restarts;
        };
    }
    void pass() {
        // Taken out before the call, so a new handler set from inside it is not wiped afterwards,
        // and a second pass() without another event does nothing.
        auto handler = std::move(pending);
        pending = nullptr;
        if (handler) handler();
    }
};

// One step of what a user does: a key press with the characters it types and the flags held, or
// a change of the modifiers held, or the interval passing.
struct Step {
    enum Kind {
        key,
        flags,
        wait
    } kind;
    QString characters;
    // The full set of flags down after the step, not the one that changed: flags(command)
    // following flags(command | shift) means that shift was let go.
    uint32_t held = 0;
};

Step key(const char* characters, uint32_t held = 0) { return {Step::key, QString::fromUtf8(characters), held}; }
Step flags(uint32_t held) { return {Step::flags, {}, held}; }
Step wait() { return {Step::wait, {}, 0}; }

}  // namespace

TEST(KeyBindingRecorder, RecordsTheCombinationAsTheSheetShowsAndSavesIt) {
    // A release that leaves something down replaces the modifiers once the interval passes, but
    // letting go of the last one changes nothing. So command with shift, then command, a wait,
    // then no flags and a wait ends as "Ctrl". Caps lock left down alone counts as something, so
    // there the text ends up empty.
    const struct {
        const char* what;
        std::vector<Step> steps;
        QString display;
        // Without modifiers the saved set is empty but present, while missing keys are saved as
        // nullopt. The value 3 is command with option, and 15 is all four. The space bar is shown
        // as "Space" but saved as "space".
        DropKeys saved;
    } cases[] = {
        {"command and option held, then A",
         {flags(command), flags(command | option), key("a", command | option)},
         "Ctrl+Alt+A",
         DropKeys{"A", ModifierKeys(3)}},
        {"A, then B: only the last key press", {key("a"), key("b")}, "B", DropKeys{"B", ModifierKeys()}},
        {"the space bar", {key(" ")}, "Space", DropKeys{"space", ModifierKeys()}},
        {"a comma records no keys, only the modifiers",
         {flags(shift), key(",", shift)},
         "Shift",
         DropKeys{std::nullopt, ModifierKeys::shift}},
        {"nothing recorded", {}, "", DropKeys{std::nullopt, ModifierKeys()}},
        {"every modifier, in Qt's order",
         {flags(command | option | shift | control), key("k", command | option | shift | control)},
         "Meta+Ctrl+Alt+Shift+K",
         DropKeys{"K", ModifierKeys(15)}},
        {"letters of other scripts and digits are kept, upper-cased",
         {key("ж")},
         QString::fromUtf8("Ж"),
         DropKeys{QString::fromUtf8("Ж"), ModifierKeys()}},
        {"digits", {key("7")}, "7", DropKeys{"7", ModifierKeys()}},
        {"control characters and symbols are dropped",
         {key("\r"), key("€")},
         "",
         DropKeys{std::nullopt, ModifierKeys()}},
        {"a key typing two characters shows both", {key("ab")}, "A+B", DropKeys{"AB", ModifierKeys()}},
        {"holding command and shift, releasing both within the interval keeps both",
         {flags(command | shift), key("x", command | shift), flags(command), flags(0), wait()},
         "Ctrl+Shift+X",
         DropKeys{"X", ModifierKeys{ModifierKeys::command, ModifierKeys::shift}}},
        {"releasing shift, waiting, then releasing command leaves command",
         {flags(command | shift), flags(command), wait(), flags(0), wait()},
         "Ctrl",
         DropKeys{std::nullopt, ModifierKeys::command}},
        {"with caps lock on, the release takes caps lock alone and the glyphs go",
         {flags(capsLock | command), flags(capsLock), wait()},
         "",
         DropKeys{std::nullopt, ModifierKeys()}},
        {"a modifier pressed within the interval after a release is kept",
         {flags(command | shift), flags(command), flags(command | option), wait()},
         "Ctrl+Alt",
         DropKeys{std::nullopt, ModifierKeys{ModifierKeys::command, ModifierKeys::option}}},
        {"a key pressed within the interval after a release is kept with its flags",
         {flags(command | shift), flags(command), key("q", command), wait()},
         "Ctrl+Q",
         DropKeys{"Q", ModifierKeys::command}},
        {"releasing and pressing a modifier again within the interval keeps it",
         {flags(shift), flags(0), flags(shift), wait()},
         "Shift",
         DropKeys{std::nullopt, ModifierKeys::shift}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new timer and recorder for each case, so nothing recorded carries over to the next.
        FakeTimer timer;
        KeyBindingRecorder recorder(timer.timer());
        QStringList shown;
        recorder.displayChanged = [&shown](const QString& text) { shown << text; };
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::key: recorder.keyDown(step.characters, ModifierFlags{step.held}); break;
            case Step::flags: recorder.flagsChanged(ModifierFlags{step.held}); break;
            case Step::wait: timer.pass(); break;
            }
        }
        EXPECT_EQ(recorder.displayString(), c.display);
        // The case without steps sends no notification, so there is no last text to compare.
        if (!shown.isEmpty()) {
            EXPECT_EQ(shown.back(), c.display);
        }
        EXPECT_EQ(recorder.combination(), c.saved);
    }
}

TEST(KeyBindingRecorder, EachReleaseRestartsTheIntervalAndOnlyTheLastOneIsTaken) {
    FakeTimer timer;
    KeyBindingRecorder recorder(timer.timer());
    recorder.flagsChanged(ModifierFlags{command | option | shift});
    EXPECT_EQ(timer.restarts, 0) << "a press is taken at once";
    recorder.flagsChanged(ModifierFlags{command | option});
    // This second release replaces the waiting handler, so the single pass() below goes straight
    // to command and the step with option still held is not taken.
    recorder.flagsChanged(ModifierFlags{command});
    EXPECT_EQ(timer.restarts, 2);
    EXPECT_EQ(recorder.modifiers(), ModifierFlags{command | option | shift}) << "nothing is taken before the interval";
    timer.pass();
    EXPECT_EQ(recorder.modifiers(), ModifierFlags{command});
}

TEST(KeyBindingRecorder, TheKeysTypedAreNeverLogged) {
    LogCapture log;
    FakeTimer timer;
    KeyBindingRecorder recorder(timer.timer());
    recorder.flagsChanged(ModifierFlags{command});
    // Several characters in one press, so text leaking from it would be easy to tell from the
    // modifier names.
    recorder.keyDown("s3cr3t", ModifierFlags{command});
    recorder.keyDown("p", ModifierFlags{command});
    // The complete list is compared, so an extra line fails as well as a changed one. The number
    // is the raw value of the command flag alone.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"flags changed: [.command] rawValue: 1048576",
                                                        "keys down. [.command]", "keys down. [.command]"}));
}

TEST(ModifierFlags, DescriptionNamesTheFlagsInItsOwnOrderAndOnlyTheFourModifiersAreKeys) {
    const ModifierFlags all{ModifierFlags::command | ModifierFlags::control | ModifierFlags::shift |
                            ModifierFlags::function | ModifierFlags::capsLock | ModifierFlags::option |
                            ModifierFlags::help | ModifierFlags::numericPad};
    // numericPad is set as well but adds no name to the text.
    EXPECT_EQ(all.description(), "[.command,.control,.shift,.function,.capsLock,.option,.help]");
    EXPECT_EQ(ModifierFlags{}.description(), "[]");
    // function, capsLock, help and numericPad fall away, and the four that remain make 15.
    EXPECT_EQ(all.modifierKeys(), ModifierKeys(15));
    EXPECT_EQ((ModifierFlags{ModifierFlags::capsLock | ModifierFlags::numericPad}.modifierKeys()), ModifierKeys());
}
