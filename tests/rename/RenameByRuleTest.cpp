/*
 * Renames real files and folders in a temporary folder and compares the reported outcome with what
 * is on disk afterwards. Each test creates its items, passes them with a rule to renameByRule and
 * then looks at moves, renamedItems and the failed item. Two kinds of failure are kept apart: bad
 * or colliding names found within the batch move nothing, while a clash with an outside file
 * appears during the moves and leaves earlier renames in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "rename/BasicRenamingStrategy.h"
#include "rename/RenameByRule.h"
#include "support/PathOf.h"
#include "support/TempDir.h"
#include "files/FileNameValidation.h"
#include "files/FileSystems.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

// The search text is an expression here too, which lets a test pass "^a$". Extensions are
// preserved by default, so it is matched against the base name.
std::shared_ptr<BasicRenamingStrategy> replaceAll(const char* search, const char* replacement) {
    auto rule = std::make_shared<BasicRenamingStrategy>();
    rule->setName(NameModification::replace(search, replacement, ReplacementMode::all, MatchLocation::everywhere));
    return rule;
}

std::shared_ptr<BasicRenamingStrategy> regexAll(const char* pattern, const char* replacementTemplate) {
    std::error_code error;
    auto rule = std::make_shared<BasicRenamingStrategy>();
    rule->setName(NameModification::regex(*CompiledExpression::compile(pattern, false, error), replacementTemplate,
                                          ReplacementMode::all));
    return rule;
}

bool exists(const TempDir& dir, const std::string& name) { return std::filesystem::exists(dir.file(name)); }

}  // namespace

// The keys of moves are the old paths and the values the new ones. An item whose name the rule
// leaves as it was, here keep.txt, appears in neither moves nor renamedItems. The order of
// renamedItems is left open, and the nested folder stays inside "sub".
TEST(RenameByRule, RenamesEachItemInItsFolderAndSkipsUnchangedNames) {
    TempDir dir;
    const std::vector<Path> items = {pathOf(dir.write("one a.txt")), pathOf(dir.write("keep.txt")),
                                     pathOf(dir.mkdir("sub/folder a"))};
    const RenameOutcome outcome = renameByRule(items, *replaceAll(" a", "-b"), BatchFailure::stopsTheBatch);
    ASSERT_TRUE(outcome.succeeded()) << outcome.error.message();
    EXPECT_THAT(outcome.renamedItems, testing::UnorderedElementsAre(items[0], items[2]));
    ASSERT_EQ(outcome.moves.size(), 2u);
    EXPECT_EQ(outcome.moves.at(items[0]).posixPath(), dir.file("one-b.txt"));
    EXPECT_EQ(outcome.moves.at(items[2]).posixPath(), dir.file("sub/folder-b"));
    EXPECT_TRUE(exists(dir, "one-b.txt"));
    EXPECT_TRUE(exists(dir, "keep.txt"));
    EXPECT_TRUE(exists(dir, "sub/folder-b"));
    EXPECT_FALSE(exists(dir, "one a.txt"));
}

// The folder is listed first on purpose. Moving it first would make the path "folder a/file a.txt"
// stale before the file's turn, so the order of the moves cannot simply follow the list.
TEST(RenameByRule, RenamesItemsInsideAFolderOfTheBatchBeforeTheFolder) {
    TempDir dir;
    const std::vector<Path> items = {pathOf(dir.mkdir("folder a")), pathOf(dir.write("folder a/file a.txt"))};
    const RenameOutcome outcome = renameByRule(items, *replaceAll(" a", "-b"), BatchFailure::stopsTheBatch);
    ASSERT_TRUE(outcome.succeeded()) << outcome.error.message();
    EXPECT_TRUE(exists(dir, "folder-b/file-b.txt"));
}

// "^a$" matches the base of a.txt but not that of ab.txt, so the second item is the one that asks
// for the name "x/y.txt". Since the rule returned an error instead of a name, failedItem is set
// and failedName is not.
TEST(RenameByRule, ABadNewNameForAnyItemMovesNothing) {
    TempDir dir;
    const std::vector<Path> items = {pathOf(dir.write("ab.txt")), pathOf(dir.write("a.txt"))};
    const RenameOutcome outcome = renameByRule(items, *replaceAll("^a$", "x/y"), BatchFailure::stopsTheBatch);
    EXPECT_EQ(outcome.error, make_error_code(FileNameError::containsSeparator));
    EXPECT_TRUE(outcome.renamedItems.empty());
    EXPECT_EQ(outcome.failedItem, items[1]);
    EXPECT_EQ(outcome.failedName, std::nullopt) << "the rule gave no name";
    EXPECT_TRUE(exists(dir, "ab.txt"));
    EXPECT_TRUE(exists(dir, "a.txt"));
}

// In the swap, "x-y" wants "y-x" while the other item still holds it, so the first item is
// reported. In the third case "x~" wants the name of "x", which stays put, and even the harmless
// move of "c~" to "c" is held back. The chain works because moving "b~" to "b" frees the name that
// "b~~" needs.
TEST(RenameByRule, NewNamesThatCollideWithinTheBatchMoveNothing) {
    const struct {
        const char* label;
        std::vector<std::string> names;
        std::shared_ptr<BasicRenamingStrategy> rule;
        std::vector<std::string> afterwards;  // the folder's names, or empty when nothing moves
        size_t failedItem = 0;                // when nothing moves: the item named, and its new name
        QString failedName = {};
    } cases[] = {
        {"two items given one name", {"1.txt", "2.txt"}, regexAll("[0-9]", "x"), {}, 1, "x.txt"},
        {"a swap", {"x-y", "y-x"}, regexAll("^(.)-(.)$", "$2-$1"), {}, 0, "y-x"},
        {"the name of an unchanged item", {"c~", "x", "x~"}, regexAll("~$", ""), {}, 2, "x"},
        {"a chain that frees each name first", {"b~", "b~~"}, regexAll("~$", ""), {"b", "b~"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        std::vector<Path> items;
        for (const std::string& name : c.names) items.push_back(pathOf(dir.write(name)));
        const RenameOutcome outcome = renameByRule(items, *c.rule, BatchFailure::stopsTheBatch);
        if (c.afterwards.empty()) {
            EXPECT_EQ(outcome.error, std::make_error_code(std::errc::file_exists));
            EXPECT_TRUE(outcome.renamedItems.empty());
            EXPECT_EQ(outcome.failedItem, items[c.failedItem]);
            EXPECT_EQ(outcome.failedName, c.failedName);
        } else {
            EXPECT_TRUE(outcome.succeeded()) << outcome.error.message();
        }
        // When nothing moves, the folder must still hold the original names. Both lists in a case
        // have to be written in sorted order, because the names found are sorted before the
        // comparison; directory iteration has no fixed order.
        const std::vector<std::string>& expected = c.afterwards.empty() ? c.names : c.afterwards;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expected);
    }
}

// 2-x.txt is on disk but not in the batch, so the clash appears when the second item is moved. The
// first rename is not undone, and with stopsTheBatch the third item is not attempted.
TEST(RenameByRule, NeverReplacesAnItemAndReportsWhatWasRenamedBeforeTheFailure) {
    TempDir dir;
    dir.write("2-x.txt", "already here");
    const std::vector<Path> items = {pathOf(dir.write("1-a.txt")), pathOf(dir.write("2-a.txt")),
                                     pathOf(dir.write("3-a.txt"))};
    const RenameOutcome outcome = renameByRule(items, *replaceAll("a", "x"), BatchFailure::stopsTheBatch);
    EXPECT_EQ(outcome.error, std::make_error_code(std::errc::file_exists));
    EXPECT_EQ(outcome.renamedItems, std::vector<Path>{items[0]});
    EXPECT_EQ(outcome.failedItem, items[1]);
    EXPECT_EQ(outcome.failedName, "2-x.txt");
    EXPECT_TRUE(exists(dir, "1-x.txt"));
    EXPECT_TRUE(exists(dir, "2-a.txt"));
    EXPECT_TRUE(exists(dir, "3-a.txt"));
}

// A lone byte E9 followed by "." is not valid UTF-8, so a round trip through text could not give
// the same name back. The error does not depend on a wanted change: "txt" occurs just in the
// extension, which the rule leaves alone.
TEST(RenameByRule, ANameThatIsNotUtf8IsNotRenamedThroughText) {
    TempDir dir;
    const std::vector<Path> items = {pathOf(dir.write("plain.txt")), pathOf(dir.write("caf\xe9.txt"))};
    const RenameOutcome outcome = renameByRule(items, *replaceAll("txt", "text"), BatchFailure::stopsTheBatch);
    EXPECT_EQ(outcome.error, std::make_error_code(std::errc::illegal_byte_sequence));
    EXPECT_EQ(outcome.failedItem, items[1]);
    EXPECT_TRUE(exists(dir, "plain.txt"));
    EXPECT_TRUE(exists(dir, "caf\xe9.txt"));
}
