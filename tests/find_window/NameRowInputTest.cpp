/*
 * Checks how a row of the find window turns its title, text and boxes into an event, and how
 * searched names are kept in the settings. The row tests hand plain values to the static
 * NameRowInput::read and look at which alternative of the returned variant they get, so they make
 * no widget. The history tests share a fixture with a settings file of its own; they save through
 * one NameHistory and read through another, to tell what was saved from what is only held in
 * memory.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <vector>

#include "find_window/NameHistory.h"
#include "find_window/NameRowInput.h"
#include "platform/UserDefaults.h"
#include "support/TempDir.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

using Option = NameSearchOption;
constexpr auto And = BooleanOperator::and_;
constexpr auto Or = BooleanOperator::or_;

// The defaults are the box on and case ignored, so a call names only what its test is about.
NameRowInput::Reading read(const char* title, const QString& text, bool enabled = true, bool caseSensitive = false) {
    return NameRowInput::read({enabled, QString::fromUtf8(title), text, caseSensitive});
}

// Every title of the window's name pop-up, and the test it chooses.
TEST(NameRowInput, TheTitleChoosesTheTestItsOperatorAndNegation) {
    struct Case {
        const char* title;
        Option option;
        bool negated;
    };
    const QStringList ab{"a", "b"};
    const std::vector<Case> cases = {
        {"contains", Option::Contains{ab, And}, false},
        {"contains one or more of", Option::Contains{ab, Or}, false},
        {"starts with", Option::StartsWith{ab, And}, false},
        {"starts with one or more of", Option::StartsWith{ab, Or}, false},
        {"ends with", Option::EndsWith{ab, And}, false},
        {"ends with one or more of", Option::EndsWith{ab, Or}, false},
        {"is", Option::Is{ab}, false},
        {"doesn't contain", Option::Contains{ab, And}, true},
        {"doesn't start with", Option::StartsWith{ab, And}, true},
        {"doesn't end with", Option::EndsWith{ab, And}, true},
        {"is not", Option::Is{ab}, true},
        // The earlier keyword wins: "is" comes before "length".
        {"length is at least", Option::Is{ab}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Both flags go in as true and must come back in the event, whichever test the title
        // chose.
        const auto reading = read(c.title, "a\nb", true, true);
        const auto* event = std::get_if<NameCriterionUpdated>(&reading);
        // An assertion, because the pointer is dereferenced below and get_if gives null for
        // another alternative.
        ASSERT_NE(event, nullptr);
        EXPECT_TRUE(event->enabled);
        ASSERT_TRUE(event->option);
        EXPECT_EQ(*event->option, c.option);
        EXPECT_EQ(event->negated, c.negated);
        EXPECT_TRUE(event->caseSensitive);
    }
}

// An empty text still carries length 0. The largest number here is 2^64 - 1, the last that fits in
// a uint64_t.
TEST(NameRowInput, LengthTakesTheFieldsNumber) {
    for (const auto& [text, expected] : std::vector<std::pair<QString, uint64_t>>{
             {"12", 12}, {"", 0}, {"18446744073709551615", 18446744073709551615ull}}) {
        const auto reading = read("length at least", text);
        const auto* event = std::get_if<NameCriterionUpdated>(&reading);
        ASSERT_NE(event, nullptr) << text.toStdString();
        EXPECT_EQ(*event->option, Option(Option::Length{expected}));
    }
    EXPECT_TRUE(NameRowInput::choosesLength("length at least"));
    EXPECT_FALSE(NameRowInput::choosesLength("is"));
}

TEST(NameRowInput, AnExpressionIsCompiledWithTheCaseBoxOrRefused) {
    const auto caseless = read("matches pattern", "^a", true, false);
    const auto* event = std::get_if<NameCriterionUpdated>(&caseless);
    ASSERT_NE(event, nullptr);
    // The case box is compiled into the expression: both events are tested with false for ignoring
    // case, yet "Abc" passes here and fails the exact expression below.
    EXPECT_TRUE(event->option->test("Abc", false));
    EXPECT_FALSE(event->option->test("bac", false));
    // Only the first line is the expression; with "ignored" as part of it, "abc" could not pass.
    const auto exact = read("doesn't match pattern", "^a\nignored", true, true);
    event = std::get_if<NameCriterionUpdated>(&exact);
    ASSERT_NE(event, nullptr);
    // Negation stays in the event and out of the option, whose test still says whether the
    // expression itself matches.
    EXPECT_TRUE(event->negated);
    EXPECT_FALSE(event->option->test("Abc", false));
    EXPECT_TRUE(event->option->test("abc", false));

    // With the box on, an expression that does not compile has an event of its own, while an
    // unknown title gives no event.
    EXPECT_TRUE(std::holds_alternative<InvalidRegexPatternEntered>(read("matches pattern", "[a")));
    EXPECT_TRUE(std::holds_alternative<NameRowInput::NoEvent>(read("resembles", "a")));
}

// With its box off the criterion is cleared, also when the text makes no option.
TEST(NameRowInput, TheBoxOffAlwaysClearsTheCriterion) {
    for (const char* title : {"contains", "matches pattern", "resembles"}) {
        SCOPED_TRACE(title);
        const auto reading = read(title, "[a", false);
        const auto* event = std::get_if<NameCriterionUpdated>(&reading);
        ASSERT_NE(event, nullptr);
        EXPECT_FALSE(event->enabled);
    }
}

TEST(NameRowInput, ValuesAreTheLinesAsTypedAndAnEmptyLineIsNone) {
    EXPECT_EQ(NameRowInput::splitValues(""), QStringList{});
    EXPECT_EQ(NameRowInput::splitValues("a"), QStringList{"a"});
    // This text splits into " a ", "", "b" and "". The empty lines are dropped, and the spaces are
    // kept, since a name may hold them.
    EXPECT_EQ(NameRowInput::splitValues(" a \n\nb\n"), (QStringList{" a ", "b"}));
    // Nothing typed, or no digits for a length: the criterion is off, not a search for "".
    for (const char* title : {"contains", "starts with one or more of", "is", "length at least", "matches pattern"}) {
        // An event still comes, with enabled false although the box is on, so an earlier criterion
        // is cleared and not left standing.
        for (const char* text : {"", "\n", "\n\n"}) {
            const auto reading = NameRowInput::read({true, title, text, false});
            const auto* event = std::get_if<NameCriterionUpdated>(&reading);
            ASSERT_NE(event, nullptr) << title;
            EXPECT_FALSE(event->enabled) << title;
        }
    }
    EXPECT_TRUE(NameRowInput::takesOneValue("matches pattern"));
    EXPECT_TRUE(NameRowInput::takesOneValue("length at least"));
    EXPECT_FALSE(NameRowInput::takesOneValue("contains"));
    EXPECT_FALSE(NameRowInput::takesOneValue("is not"));
}

struct History : ::testing::Test {
    // Declared before file, whose initialiser asks it for a path.
    TempDir dir;
    QString file = QString::fromStdString(dir.file("Tavrin.conf"));
};

TEST_F(History, SearchedNamesGoInFrontOnceAndSurviveARestart) {
    {
        // The scope ends these defaults before the file is read again, so the second part sees
        // what reached the disk.
        UserDefaults defaults(file);
        NameHistory history(defaults);
        EXPECT_EQ(history.count(), 0);
        history.record("abc");
        history.record("xyz");
        EXPECT_EQ(history.entries(), (QStringList{"xyz", "abc"}));
        // A name already in the list moves to the front and is not added twice.
        history.record("abc");
        EXPECT_EQ(history.entries(), (QStringList{"abc", "xyz"}));
        defaults.synchronize();
    }
    UserDefaults reread(file);
    EXPECT_EQ(NameHistory(reread).entries(), (QStringList{"abc", "xyz"}));
}

// Entries that a settings file holds in any of its forms: one text, texts with commas, quotes
// and line breaks (a name of two lines), and elements that are not texts.
TEST_F(History, ReadsTheTextsTheSettingHolds) {
    for (const QStringList& entries : {QStringList{"one"}, QStringList{"a, b", "say \"hi\"", "two\nlines", ""}}) {
        {
            UserDefaults defaults(file);
            NameHistory(defaults).setEntries(entries);
            defaults.synchronize();
        }
        UserDefaults reread(file);
        EXPECT_EQ(NameHistory(reread).entries(), entries);
    }
    {
        UserDefaults defaults(file);
        // Writes past setEntries to get a number among the texts: 12 is skipped, not turned into
        // "12", and the order of the rest is kept.
        defaults.setValue(NameHistory::key, QVariantList{QString("kept"), 12, QString("also")});
        EXPECT_EQ(NameHistory(defaults).entries(), (QStringList{"kept", "also"}));
    }
}

// Two find windows open at once, each with the list it read: saving merges with what the other saved.
TEST_F(History, TwoWindowsKeepEachOthersNames) {
    UserDefaults defaults(file);
    NameHistory(defaults).setEntries({"old"});
    // Both read {old} before either records, so second does not hold "abc" when it saves "xyz".
    NameHistory first(defaults);
    NameHistory second(defaults);
    first.record("abc");
    second.record("xyz");
    EXPECT_EQ(NameHistory(defaults).entries(), (QStringList{"xyz", "abc", "old"}));
    first.record("old");
    EXPECT_EQ(NameHistory(defaults).entries(), (QStringList{"old", "xyz", "abc"}));
    EXPECT_EQ(first.entries(), (QStringList{"old", "xyz", "abc"})) << "the window's list takes in the other's names";
}

TEST_F(History, CompletesAndListsItsEntries) {
    UserDefaults defaults(file);
    NameHistory history(defaults);
    history.setEntries({"abc", "Abd", "abd"});
    // Completion respects case and takes the first fitting entry: "ab" fits "abc" and "abd" and
    // gives "abc", while "Ab" fits only "Abd".
    EXPECT_EQ(history.completion("ab"), "abc");
    EXPECT_EQ(history.completion("Ab"), "Abd");
    EXPECT_EQ(history.completion("x"), std::nullopt);
    EXPECT_EQ(history.at(1), "Abd");
    // Three entries have the indices 0 to 2; an index on either side of them gives nothing.
    EXPECT_EQ(history.at(3), std::nullopt);
    EXPECT_EQ(history.at(-1), std::nullopt);
}

}  // namespace
