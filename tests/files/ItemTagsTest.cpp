/*
 * Writes tag texts into a file's extended attribute, reads the tags back through the file system
 * and compares them, as sorted tokens, with a table of expectations. The whole table runs twice in
 * one test: first with no synced tag list in the configuration folder, then after a list has been
 * written there, so the two passes can't change places. XDG_CONFIG_HOME points into the temporary
 * folder, which keeps the user's own list out of the results.
 */
#include "platform/ExtendedAttributes.h"
#include "support/PathOf.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "files/AppleAttributeView.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "files/PlistBytes.h"
#include "files/SyncedPreferences.h"
#include "models/FinderTag.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavrin;

namespace {

// "Été" with its accents apart, as a synced tag list may spell it, and joined, as an item may.
const QString decomposedSummer = QString::fromUtf8("E\xCC\x81te\xCC\x81");
const QString composedSummer = QString::fromUtf8("\xC3\x89t\xC3\xA9");

// The tags as the info window writes its tokens, "name (colour)", sorted.
QStringList tokens(const QSet<FinderTag>& tags) {
    QStringList result;
    // A colour may be there and have an empty name: the text "Zero\n0" gives "Zero ()", while
    // "Eight\n8" has no colour at all and gives plain "Eight". The brackets keep the two apart.
    for (const FinderTag& tag : tags) result << (tag.color() ? tag.name() + " (" + tag.color()->name() + ")" : tag.name());
    // A QSet has no fixed order, so the tokens are sorted before they can be compared with a list.
    result.sort();
    return result;
}

struct TagCase {
    const char* what;
    // Each text is a name, optionally followed by a line break and a colour number.
    QStringList itemTexts;
    QStringList withSyncedList;
    QStringList withoutSyncedList;  // the built-in labels serve as the list
};

const std::vector<TagCase>& tagCases() {
    // The expected lists must be in sorted order, as tokens() returns them. "Work\n2" shows how
    // the columns differ: by its own number it is Green, but the synced list gives Work the number
    // 4, so there it is Blue. 4294967302 is 2^32 + 6 and would pass for 6, Red, if it were cut to
    // 32 bits.
    static const std::vector<TagCase> cases = {
        {"every tag a Mac wrote shows, in its own colour",
         {"Red\n6", "Projekt", "Work\n4"},
         {"Projekt", "Red (Red)", "Work (Blue)"},
         {"Projekt", "Red (Red)", "Work (Blue)"}},
        {"a name the list holds keeps the list's colour, or its lack of one",
         {"Work\n2", "Plain\n5"},
         {"Plain", "Work (Blue)"},
         {"Plain (Yellow)", "Work (Green)"}},
        {"without a number a name has a colour only from the list",
         {"Green", "Red"},
         {"Green", "Red (Red)"},
         {"Green (Green)", "Red (Red)"}},
        {"numbers outside 0 to 7 and other texts give no colour; 0 gives the nameless one",
         {"Eight\n8", "Minus\n-1", "Word\nred", "Empty\n", "Huge\n4294967302", "Zero\n0"},
         {"Eight", "Empty", "Huge", "Minus", "Word", "Zero ()"},
         {"Eight", "Empty", "Huge", "Minus", "Word", "Zero ()"}},
        {"an empty name is no tag", {"", "\n6", "Kept\n6"}, {"Kept (Red)"}, {"Kept (Red)"}},
        {"either spelling of an accent is one name, spelt as the list spells it",
         {composedSummer + "\n5", decomposedSummer},
         {decomposedSummer + " (Green)"},
         {composedSummer + " (Yellow)"}},
        {"a tag written twice shows once; of one name's texts the first serves",
         {"Work\n4", "Work\n4", "Red\n6", "Red", "Solo", "Solo\n3"},
         {"Red (Red)", "Solo", "Work (Blue)"},
         {"Red (Red)", "Solo", "Work (Blue)"}},
    };
    return cases;
}

class ItemTagsTest : public ::testing::Test {
protected:
    FileSystem& fs = *FileSystems::defaultFileSystem();
    TempDir dir;
    // Must stay below dir: members are initialised in the order of their declaration, and this one
    // needs dir.
    ScopedEnv config{"XDG_CONFIG_HOME", dir.file("config")};

    QStringList shownTags(const TagCase& c) {
        // The same file name serves for each case, so the attribute set next has to replace the
        // tags of the case before.
        const std::string file = dir.write("tagged");
        ExtendedAttributes::set(file, ExtendedAttributes::userTags, binaryPlistOfTexts(c.itemTexts));
        return tokens(fs.finderAttributes(pathOf(file))->tags());
    }
};

TEST_F(ItemTagsTest, ShowsEveryTagOfTheItemWithAndWithoutASyncedTagList) {
    SKIP_WITHOUT_USER_XATTRS(dir);
    for (const TagCase& c : tagCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownTags(c), c.withoutSyncedList);
    }
    // A tag list that recolours some names and lacks the built-in Green.
    writeSyncedTagList(dir.file("config"), {{"Red", 6}, {"Work", 4}, {"Plain", std::nullopt}, {decomposedSummer, 2}});
    // The same file system object answered the first pass, so this one also shows that a list
    // written later is taken up.
    for (const TagCase& c : tagCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownTags(c), c.withSyncedList);
    }
}

}  // namespace
