/*
 * Tests NameSearchOption as a value: what each kind of test says of a name, how options compare
 * and hash, and how a long-running expression is ended. Names come in as UTF-8 bytes and values as
 * QString, so the two may spell the same character differently and still have to match. Copies of
 * an option share prepared data, which is why one test runs them on several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unordered_set>

#include "find_window/NameSearchOption.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

using Option = NameSearchOption;
constexpr auto And = BooleanOperator::and_;
constexpr auto Or = BooleanOperator::or_;

// Compiles without flags, so case counts. Each call makes a new compiled object, even for the same
// pattern, which the equality test below relies on.
Option regex(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    std::shared_ptr<const icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, error, status));
    EXPECT_TRUE(U_SUCCESS(status)) << pattern;
    return Option(Option::Matches{compiled});
}

struct Case {
    const char* what;
    Option option;
    std::string name;
    bool ignoringCase;
    bool passes;
};

// "e" with a combining acute accent, and the precomposed letter.
const char* const decomposedE = "e\xCC\x81";
// This is U+00E9, and the form above is "e" followed by U+0301: one character in different bytes,
// which a plain comparison would tell apart. In the table, some literals are split after such
// bytes because a hex escape takes in every hex digit that follows, so a "c" or "e" right behind
// it would be swallowed.
const char* const precomposedE = "\xC3\xA9";

}  // namespace

TEST(NameSearchOption, TestsNamesByEveryCase) {
    // An empty list follows logic: "and" over no values is true, "or" and "is" are false. An empty
    // value is contained nowhere, while an empty prefix or suffix fits. Characters are counted as
    // a reader sees them: "ab" with a combining accent has length 2, and "cafe" is no prefix when
    // the accent belongs to its last letter. Ignoring case folds the sharp s to "ss". An
    // expression passes when it is found anywhere in the name, so "x*" passes "abc" by matching
    // the empty text.
    const std::vector<Case> cases = {
        {"and of two present values", Option::Contains{{"a", "b"}, And}, "cab", false, true},
        {"and with one absent value", Option::Contains{{"a", "z"}, And}, "cab", false, false},
        {"or with one present value", Option::Contains{{"a", "z"}, Or}, "cab", false, true},
        {"empty list with and", Option::Contains{{}, And}, "name", false, true},
        {"empty list with or", Option::Contains{{}, Or}, "name", false, false},
        {"empty list for is", Option::Is{{}}, "name", false, false},
        {"empty value is found nowhere", Option::Contains{{""}, And}, "name", false, false},
        {"empty value is found nowhere, ignoring case", Option::Contains{{""}, And}, "name", true, false},
        {"empty prefix", Option::StartsWith{{""}, And}, "name", false, true},
        {"empty suffix", Option::EndsWith{{""}, And}, "name", false, true},
        {"case matters", Option::Contains{{"READ"}, And}, "readme", false, false},
        {"case ignored", Option::Contains{{"READ"}, And}, "readme", true, true},
        {"prefix ignoring case", Option::StartsWith{{"Read"}, And}, "readme.txt", true, true},
        {"prefix with case", Option::StartsWith{{"Read"}, And}, "readme.txt", false, false},
        {"suffix ignoring case", Option::EndsWith{{".TXT"}, And}, "notes.txt", true, true},
        {"suffix longer than the name", Option::EndsWith{{"long.txt"}, And}, ".txt", false, false},
        {"is one of several", Option::Is{{"a", "notes.txt"}}, "notes.txt", false, true},
        {"is ignoring case", Option::Is{{"a", "notes.txt"}}, "NOTES.TXT", true, true},
        {"is with case", Option::Is{{"a", "notes.txt"}}, "NOTES.TXT", false, false},
        {"anchored expression passes", regex("^a"), "abc", false, true},
        {"anchored expression fails", regex("^a"), "bac", false, false},
        {"expression matching the empty text", regex("x*"), "abc", false, true},
        {"expression sees the whole name", regex("c$"), "ab\xC3\xA9"
                                                        "c",
         false, true},
        {"length reached", Option::Length{3}, "abc", false, true},
        {"length short", Option::Length{3}, "ab", false, false},
        {"length zero", Option::Length{0}, "a", false, true},
        {"combining accent is one character", Option::Length{3}, "ab\xCC\x81", false, false},
        {"combining accent, two characters", Option::Length{2}, "ab\xCC\x81", false, true},
        {"NFD name contains NFC value", Option::Contains{{QString::fromUtf8(precomposedE)}, And},
         std::string("caf") + decomposedE, false, true},
        {"NFC name equals NFD value", Option::Is{{QString::fromUtf8((std::string("caf") + decomposedE).c_str())}},
         std::string("caf") + precomposedE, false, true},
        {"a letter is not its accented form", Option::Contains{{"cafe"}, And},
         std::string("caf") + decomposedE, false, false},
        {"prefix stops inside a character", Option::StartsWith{{"cafe"}, And},
         std::string("cafe") + "\xCC\x81" + "s", true, false},
        {"accented capital ignoring case", Option::EndsWith{{QString::fromUtf8("\xC3\x89")}, And},
         std::string("caf") + decomposedE, true, true},
        {"sharp s contains ss ignoring case", Option::Contains{{"SS"}, And}, "stra\xC3\x9F"
                                                                             "e",
         true, true},
        {"invalid UTF-8 still tested", Option::Contains{{"bad"}, And}, "bad\xFF", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.option.test(c.name, c.ignoringCase), c.passes) << c.what;
    }
}

TEST(NameSearchOption, EqualsAndHashesByCaseAndPayload) {
    const std::vector<Option> distinct = {
        Option::Contains{{"a"}, And},
        Option::Contains{{"a"}, Or},
        Option::Contains{{"a", "b"}, And},
        Option::StartsWith{{"a"}, And},
        Option::EndsWith{{"a"}, And},
        Option::Is{{"a"}},
        Option::Is{{}},
        regex("^a"),
        regex("^b"),
        Option::Length{3},
        Option::Length{4},
    };
    // Compares all 121 pairs of the 11 options, both ways round; only the 11 with i == j may be
    // equal.
    for (size_t i = 0; i < distinct.size(); ++i) {
        for (size_t j = 0; j < distinct.size(); ++j) EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
    }
    EXPECT_EQ(Option(Option::Contains{{"a", "b"}, Or}), Option(Option::Contains{{"a", "b"}, Or}));
    // Two patterns compiled apart are equal by their content, not by address, and equal options
    // have to hash alike for the set below to work.
    EXPECT_EQ(regex("^a"), regex("^a"));
    EXPECT_EQ(regex("^a").hashValue(), regex("^a").hashValue());
    EXPECT_EQ(Option(Option::Is{{"x"}}).hashValue(), Option(Option::Is{{"x"}}).hashValue());
    std::unordered_set<Option> set(distinct.begin(), distinct.end());
    EXPECT_EQ(set.size(), distinct.size());
}

// A null pointer stands for no single value: several values, none at all, an expression and a
// length all give it. Each result is compared within the expression that makes the temporary
// option, which is destroyed at its end.
TEST(NameSearchOption, OffersOnlyASingleTextValueToNarrowBy) {
    EXPECT_EQ(*Option(Option::Contains{{"abc"}, And}).singleValue(), "abc");
    EXPECT_EQ(*Option(Option::Is{{"abc"}}).singleValue(), "abc");
    EXPECT_EQ(Option(Option::Contains{{"abc", "def"}, And}).singleValue(), nullptr);
    EXPECT_EQ(Option(Option::Contains{{}, And}).singleValue(), nullptr);
    EXPECT_EQ(regex("abc").singleValue(), nullptr);
    EXPECT_EQ(Option(Option::Length{1}).singleValue(), nullptr);
}

TEST(NameSearchOption, CopiesMayBeTestedOnSeveralThreadsAtOnce) {
    // Copies share their prepared values, as two searches of the same criteria do; a data race
    // here shows under ThreadSanitizer.
    const Option option = Option::Contains{{QString::fromUtf8(precomposedE), "x"}, Or};
    std::vector<std::thread> searches;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 4; ++i) {
        // Each thread tests a copy of its own, made while earlier threads may already be testing
        // theirs.
        searches.emplace_back([copy = option, &wrong] {
            // Passes only if case is folded and the accent composed: "E" with U+0301 has to equal
            // the precomposed small letter. The name below holds neither that letter nor "x".
            if (!copy.test(std::string("CAF") + "E\xCC\x81", true)) ++wrong;
            if (copy.test("caf", false)) ++wrong;
        });
    }
    for (std::thread& search : searches) search.join();
    EXPECT_EQ(wrong, 0);
}

TEST(NameSearchOption, ARunawayExpressionIsBoundedAndMayBeStopped) {
    // Nested repetition on a name that almost matches: seconds per name without a bound.
    const Option option = regex("^([a-z0-9]+[ _-]?)+\\.txt$");
    // Twenty-six letters can be cut into groups in 2^25 = 33,554,432 ways, and without ".txt" at
    // the end a backtracking matcher may try them all before it gives up.
    const std::string runaway = std::string(26, 'a') + "!";
    // Named objects, since the table keeps their addresses; a null pointer means that there is
    // nobody to ask.
    const std::function<bool()> never = [] { return false; };
    const std::function<bool()> now = [] { return true; };
    const struct {
        const char* what;
        std::string name;
        const std::function<bool()>* shouldStop;
        bool passes, timedOut, stopped;
    } cases[] = {
        {"a name that matches", "my notes-2.txt", &never, true, false, false},
        {"a name that fails fast", "x!", &never, false, false, false},
        {"a runaway name, unasked", runaway, nullptr, false, true, false},
        {"a runaway name, never stopped", runaway, &never, false, true, false},
        {"a runaway name, stopped", runaway, &now, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags start as true, so the rows without an interruption also show that a call
        // clears them.
        Option::Interruption interruption{true, true};
        // An interrupted test counts as not passing, and the flags tell why. The bound holds
        // whether or not there is a function to ask, and a function that says stop gives stopped
        // without timedOut.
        EXPECT_EQ(option.test(c.name, false, c.shouldStop, &interruption), c.passes);
        EXPECT_EQ(interruption.timedOut, c.timedOut);
        EXPECT_EQ(interruption.stopped, c.stopped);
    }
    // The last two arguments may be left out, and the call still comes back with false.
    EXPECT_FALSE(option.test(runaway, false));
}
