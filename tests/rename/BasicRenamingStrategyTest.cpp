/*
 * Runs one renaming rule at a time on plain name strings and compares the new name, or the error,
 * with what is expected. A helper such as replace or maxLength returns a closure, and the closure
 * configures a rule only when a test calls it, so table rows can hold setups as data. The tables
 * that expect success go through expectRenames, which builds a rule, applies the setup, validates
 * and then renames. Tests that expect a refusal call apply themselves, because a rule can pass
 * validation and still fail on a name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rename/BasicRenamingStrategy.h"
#include "files/FileNameValidation.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

using RuleSetup = std::function<void(BasicRenamingStrategy&)>;

// One row of a success table. The setup is run on a newly built rule, so it lists just the
// settings that differ from the defaults.
struct Case {
    std::string fileName;
    RuleSetup setup;
    std::string expected;
};

// The closure copies the pointers, not the text, and converts them when it runs. The strings must
// therefore outlive the closure, which string literals do. The search text is itself an expression
// and the replacement a template: "." matches any character and "$0" stands for the match.
RuleSetup replace(const char* search, const char* replacement, ReplacementMode mode, MatchLocation location) {
    return [=](BasicRenamingStrategy& rule) {
        rule.setName(NameModification::replace(QString::fromUtf8(search), QString::fromUtf8(replacement), mode, location));
    };
}

// Compiles the pattern when the setup runs, so a bad pattern is reported under the trace of its
// own row. ASSERT_TRUE leaves just the closure: the caller carries on with a rule whose name
// change was not set.
RuleSetup regex(const char* pattern, const char* replacementTemplate, ReplacementMode mode = ReplacementMode::all) {
    return [=](BasicRenamingStrategy& rule) {
        std::error_code error;
        auto expression = CompiledExpression::compile(QString::fromUtf8(pattern), false, error);
        ASSERT_TRUE(expression) << error.message();
        rule.setName(NameModification::regex(*expression, QString::fromUtf8(replacementTemplate), mode));
    };
}

RuleSetup deleteCharacters(QStringList characters) {
    return [=](BasicRenamingStrategy& rule) { rule.setName(NameModification::deleteCharacters(characters)); };
}

RuleSetup replaceCharacters(QStringList from, QStringList to) {
    return [=](BasicRenamingStrategy& rule) { rule.setName(NameModification::replaceCharacters(from, to, false)); };
}

// Runs the setups in the order given, the second on the rule as the first left it. Both are copied
// into the closure, so temporaries can be passed.
RuleSetup both(RuleSetup first, RuleSetup second) {
    return [=](BasicRenamingStrategy& rule) {
        first(rule);
        second(rule);
    };
}

// An absent value leaves the setter uncalled, which is how a row tests a prefix without a suffix
// or the reverse.
RuleSetup prefixAndSuffix(std::optional<std::string> prefix, std::optional<std::string> suffix) {
    return [=](BasicRenamingStrategy& rule) {
        if (prefix) rule.setPrefix(QString::fromStdString(*prefix));
        if (suffix) rule.setSuffix(QString::fromStdString(*suffix));
    };
}

RuleSetup maxLength(int length) {
    return [=](BasicRenamingStrategy& rule) { rule.setMaxLength(length); };
}

RuleSetup caseFormat(CaseFormat format) {
    return [=](BasicRenamingStrategy& rule) { rule.setCaseFormat(format); };
}

const RuleSetup unchanged = [](BasicRenamingStrategy&) {};
// The extension then counts as part of the name, so a suffix lands after it: photo.jpg becomes
// x-photo.jpg-y instead of x-photo-y.jpg.
const RuleSetup keepExtensionInName = [](BasicRenamingStrategy& rule) { rule.setPreserveExtensions(false); };
const RuleSetup caseInsensitive = [](BasicRenamingStrategy& rule) { rule.setCaseSensitive(false); };

QStringList list(std::initializer_list<const char*> characters) {
    QStringList result;
    for (const char* c : characters) result << QString::fromUtf8(c);
    return result;
}

// Each row gets its own rule, so no setting leaks into the next one. A failed ASSERT returns from
// this helper and skips the remaining rows, while a wrong name is recorded and the loop goes on.
// The trace adds the file name to the failure message, since rows share the same line.
void expectRenames(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        BasicRenamingStrategy rule;
        c.setup(rule);
        ASSERT_TRUE(rule.validate());
        const RenameResult result = rule.apply(QString::fromStdString(c.fileName));
        ASSERT_TRUE(result.succeeded()) << result.error().message();
        EXPECT_EQ(result.name(), QString::fromStdString(c.expected));
    }
}

}  // namespace

// The extension starts at the last dot, but a leading dot or a trailing one does not start an
// extension. The limit covers the whole name and is met by cutting the base: with 8, ".txt" takes
// 4 and leaves "abcd". When the extension alone exceeds the limit, as in abc.longextension, the
// name stays as it is. With 10, "12abcdefghij34" is cut to 6 characters, so the suffix is lost.
// Case formats reach the extension too.
TEST(BasicRenamingStrategy, PrefixSuffixExtensionsTrimmingAndCase) {
    expectRenames({
        {"photo.jpg", unchanged, "photo.jpg"},
        {"photo.jpg", prefixAndSuffix("x-", "-y"), "x-photo-y.jpg"},
        {"photo.jpg", both(prefixAndSuffix("x-", "-y"), keepExtensionInName), "x-photo.jpg-y"},
        {".profile", prefixAndSuffix({}, "1"), ".profile1"},
        {"notes.", prefixAndSuffix({}, "1"), "notes1."},
        {"a.b.c", prefixAndSuffix({}, "1"), "a.b1.c"},
        {"README", prefixAndSuffix("x", {}), "xREADME"},
        {"abcdefghij.txt", maxLength(8), "abcd.txt"},
        {"abc.longextension", maxLength(8), "abc.longextension"},
        {"abcdefghij", maxLength(8), "abcdefgh"},
        {"abcdefghij.txt", both(maxLength(8), keepExtensionInName), "abcdefgh"},
        // The prefix and suffix count towards the length; the extension is kept whole.
        {"abcdefghij.txt", both(maxLength(10), prefixAndSuffix("12", "34")), "12abcd.txt"},
        {"a.jpg", caseFormat(CaseFormat::upper), "A.JPG"},
        {"my PHOTO", caseFormat(CaseFormat::title), "My Photo"},
        {"Mixed.TXT", caseFormat(CaseFormat::lower), "mixed.txt"},
    });
}

TEST(BasicRenamingStrategy, TextReplacement) {
    using enum ReplacementMode;
    using enum MatchLocation;
    // For the anchored alternatives, a bare "^ab|b" would tie the anchor to "ab" alone and turn
    // "bab" into "XaX"; grouping gives "Xab". In the same way "jpg|jpeg$" would also replace the
    // first "jpg". The pattern "x*" finds an empty match at each of the four positions in "abc",
    // hence "-a-b-c-"; first and last pick the positions before "a" and after "c".
    expectRenames({
        {"a.b.txt", replace(".", "_", all, everywhere), "___.txt"},
        {"banana", replace("a", "X", first, beginning), "banana"},
        {"banana", replace("a", "X", all, end), "bananX"},
        {"banana", replace("an", "AN", last, everywhere), "banANa"},
        {"banana", replace("an", "AN", first, everywhere), "bANana"},
        {"banana", replace("x", "y", last, everywhere), "banana"},
        // The anchor holds for every alternative.
        {"jpgjpeg", replace("jpg|jpeg", "X", all, end), "jpgX"},
        {"bab", replace("ab|b", "X", all, beginning), "Xab"},
        // ... and for a quotation left open, as a bare "^" + text would allow, or closed.
        {"(1)photo.txt", replace("\\Q(1)", "X", first, beginning), "Xphoto.txt"},
        {"photo(1).txt", replace("\\Q(1)", "X", all, end), "photoX.txt"},
        {"(1)photo(1).txt", replace("\\Q(1)\\E", "X", all, beginning), "Xphoto(1).txt"},
        {"(1)photo(1).txt", replace("\\Q(1)\\E", "X", all, end), "(1)photoX.txt"},
        {"a(1)b.txt", replace("\\Q(1)", "X", all, beginning), "a(1)b.txt"},
        {"Aardvark", both(replace("A", "x", all, everywhere), caseInsensitive), "xxrdvxrk"},
        {"Aardvark", replace("A", "x", all, everywhere), "xardvark"},
        {"banana", replace("a", "$0$0", all, everywhere), "baanaanaa"},
        // A match is replaced where it was found: word boundaries and look-behind see the text
        // around it.
        {"cat concat", replace("\\Bcat", "dog", last, everywhere), "cat condog"},
        {"a1 b1", replace("(?<=b)1", "2", first, everywhere), "a1 b2"},
        // Expressions that match the empty string.
        {"abc", replace("x*", "-", all, everywhere), "-a-b-c-"},
        {"abc", replace("", "-", first, everywhere), "-abc"},
        {"abc", replace("", "-", last, everywhere), "abc-"},
        {"abc", replace("", ">", all, beginning), ">abc"},
    });
}

// Wrapping "a)|(b" in a group would give "(?:a)|(b)", which compiles but ties the anchor to one
// half. In "(?x)a#" the "#" opens a comment that would run over whatever is appended, and "\c"
// takes the next character as its argument. These must fail instead of renaming with a lost
// anchor.
TEST(BasicRenamingStrategy, AnchoredTextThatWouldEscapeTheAnchorIsRefused) {
    using enum ReplacementMode;
    using enum MatchLocation;
    // Text that is no expression on its own, or whose end would swallow the anchor, is refused
    // rather than matched without it (quotations left open are closed: TextReplacement).
    const struct {
        const char* search;
        MatchLocation location;
        const char* error;
    } refused[] = {
        {"a)|(b", beginning, "U_REGEX_MISMATCHED_PAREN"},
        {"a)|(b", end, "U_REGEX_MISMATCHED_PAREN"},
        {"a|b)", end, "U_REGEX_MISMATCHED_PAREN"},
        {"(?x)a#", end, "U_REGEX_MISMATCHED_PAREN"},
        {"a\\c", beginning, "U_REGEX_MISMATCHED_PAREN"},
        {"a\\", end, "U_REGEX_BAD_ESCAPE_SEQUENCE"},
    };
    // The search texts hold for "cab.txt" in part, so a lost anchor could show up as a successful
    // rename; the assertion then prints the name that came out.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.search);
        BasicRenamingStrategy rule;
        rule.setName(NameModification::replace(c.search, "X", all, c.location));
        const RenameResult result = rule.apply("cab.txt");
        ASSERT_FALSE(result.succeeded()) << result.name().toStdString();
        EXPECT_NE(result.error().message().find("The regular expression is not valid"), std::string::npos);
        EXPECT_NE(result.error().message().find(c.error), std::string::npos) << result.error().message();
    }
}

// A "$" followed by a digit refers to a group, and one that is not followed by a digit stands for
// itself: "$$1" gives "$" and then group 1. A backslash makes the next character literal. In
// "(a)|(b)" with "[$2]" the match on "a" leaves group 2 unset and gives "[]", and the match on "b"
// gives "[b]".
TEST(BasicRenamingStrategy, ReplacementTemplates) {
    expectRenames({
        {"ab", regex("(a)(b)", "$2$1"), "ba"},
        {"ab", regex("(a)(b)", "x$9"), "x"},   // no group 9: it stands for nothing
        {"ab", regex("(a)(b)", "$12"), "a2"},  // group 1, then the digit 2
        {"ab", regex("(a)(b)", "x$"), "x$"},
        {"ab", regex("(a)(b)", "\\$1"), "$1"},
        {"ab", regex("(a)(b)", "$$1"), "$a"},
        {"ab", regex("(a)|(b)", "[$2]"), "[][b]"},  // a group that took no part is empty
        {"ab", regex("b", "\\\\"), "a\\"},
        {"aXbX", regex("X", "-", ReplacementMode::last), "aXb-"},
    });
}

// Pairs are applied one after the other, so a later pair sees the result of an earlier one: with a
// to b and then b to c, "abc" becomes "bbc" and then "ccc", not "bcc". An accented letter matches
// whether it is stored as one code point or as a letter plus a combining mark.
TEST(BasicRenamingStrategy, CharacterListsCompareUserPerceivedCharacters) {
    const std::string precomposed = "caf\u00e9s.txt";
    const std::string decomposed = "cafe\u0301s.txt";
    expectRenames({
        {"education", deleteCharacters(list({"a", "e", "i", "o", "u"})), "dctn"},
        {"abc", replaceCharacters(list({"a", "b"}), list({"b", "c"})), "ccc"},
        {"ABC", replaceCharacters(list({"a"}), list({"x"})), "ABC"},  // always case-sensitive
        {"a.a", deleteCharacters(list({"a"})), ".a"},                 // the extension is left alone
        {precomposed, deleteCharacters(list({"e\u0301"})), "cafs.txt"},
        {decomposed, deleteCharacters(list({"\u00e9"})), "cafs.txt"},
        // Deleting the plain letter leaves the accented one whole rather than splitting it.
        {decomposed, deleteCharacters(list({"e"})), decomposed},
        {decomposed, replaceCharacters(list({"\u00e9"}), list({"e"})), "cafes.txt"},
    });
}

// The limit counts characters as a reader sees them, not UTF-16 units. The name has 2 + 1 + 1 + 6
// + 4 = 14 characters but 18 units, so a limit of 14 leaves it whole. A limit of 8 leaves 4 for
// the base after ".txt": "a", "b", the flag and the accented letter.
TEST(BasicRenamingStrategy, TrimmingNeverSplitsACharacter) {
    const std::string flag = "\U0001F1E9\U0001F1EA";  // one character, four UTF-16 units
    const std::string accented = "e\u0301";
    const std::string name = "ab" + flag + accented + "cdefgh.txt";
    expectRenames({
        {name, maxLength(8), "ab" + flag + accented + ".txt"},
        {name, maxLength(12), "ab" + flag + accented + "cdef.txt"},
        {name, maxLength(14), name},
    });
}

// The expression is not checked by validate, so the failure surfaces in apply, with an empty name
// and the error of the expression engine.
TEST(BasicRenamingStrategy, ReplaceWithAnInvalidExpressionFails) {
    BasicRenamingStrategy rule;
    rule.setName(NameModification::replace("(", "x", ReplacementMode::all, MatchLocation::everywhere));
    ASSERT_TRUE(rule.validate());
    for (int call = 0; call < 2; ++call) {  // nothing about the failure is kept between names
        const RenameResult result = rule.apply("banana");
        EXPECT_FALSE(result.succeeded());
        EXPECT_TRUE(result.name().isEmpty());
        EXPECT_NE(result.error().message().find("U_REGEX_MISMATCHED_PAREN"), std::string::npos);
    }
}

TEST(BasicRenamingStrategy, AnExpressionThatRunsAwayIsStoppedAndReportedForThatName) {
    // Nested repetition on a name that almost matches takes exponential time without a limit.
    BasicRenamingStrategy rule;
    // The final "!" makes every way of dividing the 40 letters between the two repetitions fail at
    // "$", and the number of ways doubles with each letter. The same rule must then still handle
    // "aaa", so a timeout may not leave it unusable.
    rule.setName(NameModification::replace("(a+)+$", "x", ReplacementMode::all, MatchLocation::everywhere));
    const RenameResult result = rule.apply(QString(40, u'a') + u'!');
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.error().message(), "The regular expression took too long (U_REGEX_TIME_OUT).");
    EXPECT_EQ(rule.apply("aaa").name(), "x");
}

// The check applies to the finished name, whatever produced it. Group 9 does not exist, so "ab"
// becomes an empty name, and "a.txt" becomes "x/y.txt", which would point into another folder.
TEST(BasicRenamingStrategy, ANewNameThatIsNotAValidNameIsAnError) {
    const struct {
        std::string fileName;
        RuleSetup setup;
        FileNameError error;
    } cases[] = {
        {"ab", regex("(a)(b)", "$9"), FileNameError::empty},
        {"a.txt", replace("a", "x/y", ReplacementMode::all, MatchLocation::everywhere), FileNameError::containsSeparator},
        {"abc", regex("abc", "."), FileNameError::dotName},
        {"abc", regex("abc", ".."), FileNameError::dotName},
        {"abc", prefixAndSuffix(std::string(300, 'x'), {}), FileNameError::tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        BasicRenamingStrategy rule;
        c.setup(rule);
        const RenameResult result = rule.apply(QString::fromStdString(c.fileName));
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.error(), make_error_code(c.error));
    }
}

// Validation looks at the settings alone: the smallest length is 8, character lists must not be
// empty, and replacement lists must have equal sizes. A broken expression still counts as valid
// here and is reported by apply.
TEST(BasicRenamingStrategy, Validate) {
    const struct {
        const char* label;
        RuleSetup setup;
        bool valid;
    } cases[] = {
        {"new rule", unchanged, true},
        {"max length 7", maxLength(7), false},
        {"max length 8", maxLength(8), true},
        {"replace two characters by one", replaceCharacters(list({"a", "b"}), list({"c"})), false},
        {"replace no characters", replaceCharacters({}, {}), false},
        {"delete no characters", deleteCharacters({}), false},
        {"delete one character", deleteCharacters(list({"a"})), true},
        {"replace with an invalid expression", replace("(", "x", ReplacementMode::all, MatchLocation::everywhere), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        BasicRenamingStrategy rule;
        c.setup(rule);
        EXPECT_EQ(rule.validate(), c.valid);
    }
}
