/*
 * Drives the state behind the rename dialog by sending it events and checks the fields, the
 * validity and the rule that result. The helpers turn each event into a step, stateAfter plays the
 * steps in order on a new state, and renamed applies the state's rule to a sample name. A state
 * can lack a rule, in which case strategy() is null. Order matters, since some events change more
 * than one field.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rename/BasicRenamingStrategy.h"
#include "rename/RenameDialogEvents.h"
#include "rename/RenameDialogState.h"
#include "files/FileSystems.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

// Starts from the defaults with one item, so a test with no steps sees the initial state. Steps
// run in list order, and the caller gets its own state to send further events to.
RenameDialogState stateAfter(std::initializer_list<std::function<void(RenameDialogState&)>> steps) {
    RenameDialogState state({Path(FileSystems::defaultFileSystem(), QUrl("file:///tmp/photo.jpg"))});
    for (const auto& step : steps) step(state);
    return state;
}

// Event is named by the caller and the argument types are deduced. The arguments are copied into
// the closure, so a step stays usable after this call and can run more than once.
template <typename Event, typename... Args>
std::function<void(RenameDialogState&)> send(Args... args) {
    return [=](RenameDialogState& state) { state.react(Event(args...)); };
}

auto mode(ChangeMode changeMode) { return send<NameChangeModeUpdated>(changeMode); }
auto pattern(const char* text) { return send<PatternUpdated>(QString::fromUtf8(text)); }
// No replacement and an empty one are different inputs: regex mode accepts an empty replacement
// but refuses a missing one.
auto replacement(std::optional<const char*> text) {
    return send<ReplacementValueUpdated>(text ? std::optional(QString::fromUtf8(*text)) : std::nullopt);
}

// What the state's rule makes of a name; none when the state has no rule.
std::optional<QString> renamed(const RenameDialogState& state, const char* name) {
    const RenamingStrategyPtr rule = state.strategy();
    // A state without a rule yields no value, so a comparison with an expected name fails cleanly
    // instead of dereferencing null.
    if (!rule) return std::nullopt;
    const RenameResult result = rule->apply(QString::fromUtf8(name));
    // EXPECT is needed here because the ASSERT macros can be used only in functions that return
    // void.
    EXPECT_TRUE(result.succeeded()) << result.error().message();
    return result.name();
}

}  // namespace

// An empty QString in prefix or suffix means switched on with no text yet; switched off would be
// std::nullopt, which does not compare equal to it. The initial state is not valid, as replace
// text mode needs a pattern and a replacement.
TEST(RenameDialogState, StartsInReplaceTextModeWithPrefixAndSuffixOnAndNothingElse) {
    const RenameDialogState state = stateAfter({});
    EXPECT_EQ(state.items.size(), 1u);
    EXPECT_EQ(state.mode, ChangeMode::replace(false));
    EXPECT_EQ(state.prefix, QString());
    EXPECT_EQ(state.suffix, QString());
    EXPECT_EQ(state.locations, MatchLocation::everywhere);
    EXPECT_EQ(state.replacementMode, ReplacementMode::first);
    EXPECT_TRUE(state.caseSensitive);
    EXPECT_TRUE(state.preserveExtensions);
    EXPECT_FALSE(state.trimLength);
    EXPECT_TRUE(state.includeFiles);
    EXPECT_FALSE(state.includeFolders);
    EXPECT_FALSE(state.isValid());
    EXPECT_EQ(state.strategy(), nullptr);
}

// Sending a prefix as switched off drops its text, so the field becomes std::nullopt.
TEST(RenameDialogState, EventsChangeTheirFields) {
    const RenameDialogState state = stateAfter({
        mode(ChangeMode::regex()),
        pattern("(a)"),
        replacement("$1$1"),
        send<ReplacementModeChanged>(ReplacementMode::all),
        send<MatchLocationsChanged>(MatchLocation::end),
        send<PrefixChanged>(false, QString("kept out")),
        send<SuffixChanged>(true, QString("-s")),
        send<CaseFormatChanged>(std::optional(CaseFormat::upper)),
        send<CaseSensitivityToggled>(false),
        send<ExtensionPreservationChanged>(false),
        [](RenameDialogState& s) { s.react(StoreEvent()); },  // anything else changes nothing
    });
    EXPECT_EQ(state.mode, ChangeMode::regex());
    EXPECT_EQ(state.pattern, "(a)");
    EXPECT_EQ(state.replacement, QString("$1$1"));
    EXPECT_EQ(state.replacementMode, ReplacementMode::all);
    EXPECT_EQ(state.locations, MatchLocation::end);
    EXPECT_EQ(state.prefix, std::nullopt);
    EXPECT_EQ(state.suffix, QString("-s"));
    EXPECT_EQ(state.caseFormat, CaseFormat::upper);
    EXPECT_FALSE(state.caseSensitive);
    EXPECT_FALSE(state.preserveExtensions);
    // Each "a" is doubled to give "Baanaanaa.txt", the suffix follows the extension because
    // extensions are not preserved, and upper case comes last and covers the suffix. All three
    // letters change although the location is set to the end, so regex mode does not use the
    // location.
    EXPECT_EQ(renamed(state, "Banana.txt"), "BAANAANAA.TXT-S");
}

// The modes differ on empty input: an empty replacement is refused for text, where deleting is a
// mode of its own, but allowed for regex. Character mode needs as many replacements as pattern
// characters and at least one of them, so two empty texts are refused despite their equal length.
// The state also refuses an unbalanced regex.
TEST(RenameDialogState, ValidityPerMode) {
    // Both texts are two characters to a reader, but 2 and 4 UTF-16 units. Counting units would
    // refuse the pair.
    const char* precomposed = "\u00e9\u00e8";
    const char* decomposed = "e\u0301e\u0300";
    const struct {
        const char* label;
        std::function<void(RenameDialogState&)> mode;
        const char* pattern;
        std::optional<const char*> replacement;
        bool valid;
    } cases[] = {
        {"replace text", mode(ChangeMode::replace(false)), "a", "b", true},
        {"replace text, empty pattern", mode(ChangeMode::replace(false)), "", "b", false},
        {"replace text, empty replacement", mode(ChangeMode::replace(false)), "a", "", false},
        {"replace text, no replacement", mode(ChangeMode::replace(false)), "a", std::nullopt, false},
        {"delete text", mode(ChangeMode::deletion(false)), "a", std::nullopt, true},
        {"delete text, empty pattern", mode(ChangeMode::deletion(false)), "", std::nullopt, false},
        {"replace characters", mode(ChangeMode::replace(true)), "abc", "xyz", true},
        {"replace characters, fewer replacements", mode(ChangeMode::replace(true)), "abc", "xy", false},
        {"replace characters, no replacement", mode(ChangeMode::replace(true)), "abc", std::nullopt, false},
        {"replace characters, empty pattern", mode(ChangeMode::replace(true)), "", "", false},
        {"replace characters, accents spelt two ways", mode(ChangeMode::replace(true)), precomposed, decomposed, true},
        {"delete characters", mode(ChangeMode::deletion(true)), "aeiou", std::nullopt, true},
        {"delete characters, empty pattern", mode(ChangeMode::deletion(true)), "", std::nullopt, false},
        {"regex", mode(ChangeMode::regex()), "(a+)", "$1", true},
        {"regex, empty replacement", mode(ChangeMode::regex()), "(a+)", "", true},
        {"regex, no replacement", mode(ChangeMode::regex()), "(a+)", std::nullopt, false},
        {"regex, unbalanced parenthesis", mode(ChangeMode::regex()), "(a", "x", false},
        {"none", mode(ChangeMode::none()), "", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The mode comes last: a delete mode then clears the replacement, as the dialog would.
        const RenameDialogState state = stateAfter({pattern(c.pattern), replacement(c.replacement), c.mode});
        EXPECT_EQ(state.isValid(), c.valid);
        // The rule exists exactly when the state is valid in these cases, as none of them turns
        // trimming on; a limit that is too short breaks this link.
        EXPECT_EQ(state.strategy() != nullptr, c.valid);
    }
}

TEST(RenameDialogState, ModeSwitches) {
    // Switching to delete text drops the replacement; back in replace text it must be typed again.
    const RenameDialogState deleted =
        stateAfter({pattern("a"), replacement("b"), mode(ChangeMode::deletion(false)), mode(ChangeMode::replace(false))});
    // The pattern survives both switches, so the missing replacement is what makes the state
    // invalid.
    EXPECT_EQ(deleted.replacement, std::nullopt);
    EXPECT_FALSE(deleted.isValid());

    // Leaving the base alone still applies the prefix, suffix, trimming and case format.
    const RenameDialogState none = stateAfter({
        mode(ChangeMode::none()),
        send<PrefixChanged>(true, QString("p-")),
        send<SuffixChanged>(true, QString("-s")),
        send<MaxNameLengthUpdated>(std::optional(10)),
        send<CaseFormatChanged>(std::optional(CaseFormat::upper)),
    });
    // "p-abcdefghij-s" has 14 characters, and a limit of 10 less the 4 of ".txt" leaves 6, so the
    // base is cut to "p-abcd" and the suffix is lost. Upper case is applied to the rest. No toggle
    // event was sent: setting a length turns trimming on.
    EXPECT_EQ(renamed(none, "abcdefghij.txt"), "P-ABCD.TXT");
}

TEST(RenameDialogState, TrimmingKeepsTheLastLengthAndRefusesShortOnes) {
    const auto trimmed = [](std::initializer_list<std::function<void(RenameDialogState&)>> steps) {
        return stateAfter(steps);
    };
    // Clearing the length turns trimming off but keeps 9, so that switching it on again brings the
    // last limit back.
    const RenameDialogState cleared = trimmed({send<MaxNameLengthUpdated>(std::optional(9)),
                                               send<MaxNameLengthUpdated>(std::optional<int>())});
    EXPECT_FALSE(cleared.trimLength);
    EXPECT_EQ(cleared.maxNameLength, 9);

    // The toggle carries no length of its own; the cut to nine letters shows that the kept value
    // is used.
    RenameDialogState reenabled = cleared;
    reenabled.react(TrimNameToggled(true));
    reenabled.react(NameChangeModeUpdated(ChangeMode::none()));
    EXPECT_EQ(renamed(reenabled, "abcdefghij"), "abcdefghi");

    // A limit below 8 does not affect isValid, but strategy() then returns null. Callers must
    // therefore test the rule itself, not just the validity.
    RenameDialogState tooShort = trimmed({mode(ChangeMode::none()), send<MaxNameLengthUpdated>(std::optional(5))});
    EXPECT_TRUE(tooShort.isValid());
    EXPECT_EQ(tooShort.strategy(), nullptr);
    // The same state recovers once the limit reaches 8, so a refused length leaves nothing behind
    // that blocks later input.
    tooShort.react(MaxNameLengthUpdated(8));
    EXPECT_NE(tooShort.strategy(), nullptr);
}

// Steps that a case leaves out keep their defaults: replace text mode, first match, anywhere,
// case-sensitive. Hence "banana.a" loses just its first "a". Deleting the last "an" of "banana"
// removes letters 4 and 5 and leaves "bana". For "BAnana" the pattern "(b)(a)" matches "BA" only
// when case is ignored, and the swap then gives "ABnana".
TEST(RenameDialogState, StrategyPerMode) {
    const struct {
        const char* label;
        std::initializer_list<std::function<void(RenameDialogState&)>> steps;
        const char* name;
        const char* expected;
    } cases[] = {
        {"replace text, first match", {pattern("a"), replacement("X")}, "banana.a", "bXnana.a"},
        {"replace text, all at the end",
         {pattern("a"), replacement("X"), send<ReplacementModeChanged>(ReplacementMode::all),
          send<MatchLocationsChanged>(MatchLocation::end)},
         "banana",
         "bananX"},
        {"replace text, case-insensitive",
         {pattern("a"), replacement("x"), send<ReplacementModeChanged>(ReplacementMode::all),
          send<CaseSensitivityToggled>(false)},
         "Aardvark",
         "xxrdvxrk"},
        {"delete text, last match",
         {mode(ChangeMode::deletion(false)), pattern("an"), send<ReplacementModeChanged>(ReplacementMode::last)},
         "banana",
         "bana"},
        {"replace characters", {mode(ChangeMode::replace(true)), pattern("ab"), replacement("bc")}, "abc", "ccc"},
        {"delete characters", {mode(ChangeMode::deletion(true)), pattern("aeiou")}, "education", "dctn"},
        {"regex, case-insensitive",
         {mode(ChangeMode::regex()), pattern("(b)(a)"), replacement("$2$1"), send<CaseSensitivityToggled>(false)},
         "BAnana",
         "ABnana"},
        {"regex, case-sensitive", {mode(ChangeMode::regex()), pattern("(b)(a)"), replacement("$2$1")}, "BAnana", "BAnana"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // If a case yields no rule, the left side has no value and the comparison fails for that
        // label.
        EXPECT_EQ(renamed(stateAfter(c.steps), c.name), QString::fromUtf8(c.expected));
    }
}

// The flags come from the state's includeFiles and includeFolders, which start as true and false.
// The rule outlives the temporary state that made it, and the local pointer keeps it alive while
// basic points into it.
TEST(RenameDialogState, StrategyCarriesTheItemKindsForCallers) {
    const RenamingStrategyPtr rule = stateAfter({mode(ChangeMode::none())}).strategy();
    const auto* basic = dynamic_cast<const BasicRenamingStrategy*>(rule.get());
    ASSERT_NE(basic, nullptr);
    EXPECT_TRUE(basic->applyToFiles());
    EXPECT_FALSE(basic->applyToDirectories());
}

// Tags run from 0 to 5, so code that passes a number relies on this order; a mode inserted in the
// middle would shift the meaning of later tags. Numbers on either side of the range give no mode
// instead of a default.
TEST(ChangeMode, FromTag) {
    EXPECT_EQ(ChangeMode::fromTag(0), ChangeMode::replace(false));
    EXPECT_EQ(ChangeMode::fromTag(1), ChangeMode::deletion(false));
    EXPECT_EQ(ChangeMode::fromTag(2), ChangeMode::replace(true));
    EXPECT_EQ(ChangeMode::fromTag(3), ChangeMode::deletion(true));
    EXPECT_EQ(ChangeMode::fromTag(4), ChangeMode::regex());
    EXPECT_EQ(ChangeMode::fromTag(5), ChangeMode::none());
    EXPECT_EQ(ChangeMode::fromTag(6), std::nullopt);
    EXPECT_EQ(ChangeMode::fromTag(-1), std::nullopt);
}
