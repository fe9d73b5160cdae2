/*
 * Checks when a menu item is enabled, given its place in the menus and whether the key window is a
 * list, and that the check is logged.
 */
#include <gtest/gtest.h>

#include "app/ListMenuValidation.h"
#include "support/LogCapture.h"

using namespace tavrin;

TEST(ListMenuValidation, EnablesByPlaceAndByTheKeyWindow) {
    struct Case {
        const char* name;
        ListMenuItemPlace item;
        bool keyIsList;
        bool enabled;
    };
    // Positions 0 to 3 are enabled without a list window, position 4 only with one. The first flag
    // enables entries as far down as 12 and 40; the second disables even position 0, and so does
    // an empty menu name.
    const Case cases[] = {
        {"in no menu", {"New List", "", false, false, 0}, true, false},
        {"folder entry, far down", {"Caches", "vantle", true, false, 12}, false, true},
        {"home submenu entry", {"music", "vantle", true, false, 40}, false, true},
        {"open list, first place", {"Open List…", "menuList", false, true, 0}, true, false},
        {"first item", {"New List", "menuList", false, false, 0}, false, true},
        {"fourth item", {"x", "menuList", false, false, 3}, false, true},
        {"fifth item, no list window", {"Add Items to List…", "menuList", false, false, 4}, false, false},
        {"fifth item, list window", {"Add Items to List…", "menuList", false, false, 4}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListMenuValidation::isEnabled(c.item, c.keyIsList), c.enabled) << c.name;
    }
}

TEST(ListMenuValidation, LogsTheItemAndItsMenu) {
    LogCapture log;
    // This item comes out disabled, and the line is logged all the same.
    ListMenuValidation::isEnabled({"Add Items to List…", "menuList", false, false, 4}, false);
    EXPECT_TRUE(log.contains("validating item [Add Items to List…] from menu [menuList]"));
}
