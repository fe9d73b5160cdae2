/*
 * Checks, on stub items alone, which entries of the toolbar's copy-attribute menu are enabled for
 * which item. Each table row alters a fresh plain file, passes it through update() on one shared
 * toolbar, and compares the enabled tags with the row's list.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "controls/Outlets.h"
#include "info_window/ui/InfoWindowToolbarController.h"
#include "info_window/ui/PaneFixtures.h"

using namespace tavrin;
using namespace tavrin::info;

namespace {

std::vector<int> enabledTags(const QMenu* menu) {
    std::vector<int> tags;
    for (QAction* item : menu->actions()) {
        if (item->isEnabled()) tags.push_back(Outlets::tag(item).value_or(-1));
    }
    return tags;
}

// The copy-attribute menu offers versions only with a "vers" resource, the backup date only with
// one, and nothing a folder lacks; the entries the item cannot change are left as they are.
TEST(InfoWindowToolbar, TheCopyAttributeMenuByItem) {
    StubItems items;
    const struct {
        const char* what;
        std::function<void(ShownItem&)> make;
        std::vector<int> enabled;
    } rows[] = {
        {"a folder", [](ShownItem& i) { i.isDirectory = true; }, {0, 3, 5, 6, 7, 11, 12, 13, 14}},
        {"a file with a version",
         [](ShownItem& i) { i.finder->hasResourceFork = true; i.finder->versionResources = 1; },
         {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}},
        {"a file without one", [](ShownItem& i) { i.finder->hasResourceFork = true; }, {0, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}},
        {"a file with a backup date", [](ShownItem& i) { i.finder->lastBackupDate = modifiedOnDisk; }, {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"a file whose Finder view cannot be read", [](ShownItem& i) { i.finder.reset(); }, {0, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}},
    };
    // One toolbar serves all rows, so update() has to switch entries off as well as on: 1 and 2,
    // enabled by the row with a version, must be off again in the next, where only the resource
    // fork is set.
    InfoWindowToolbarController toolbar;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ShownItem item = items.file("/Users/x/item");
        row.make(item);
        toolbar.update(showing({item.path}), item);
        EXPECT_EQ(enabledTags(toolbar.copyAttributeMenu()), row.enabled);
    }
    // The last row left 4, 9 and 10 enabled, which a folder would turn off. With displayed at -1
    // the folder passed in must be ignored, so the list stays as it was.
    const std::vector<int> before = enabledTags(toolbar.copyAttributeMenu());
    ShownItem folder = items.file("/Users/x/item");
    folder.isDirectory = true;
    toolbar.update(showing({folder.path}, -1), folder);
    EXPECT_EQ(enabledTags(toolbar.copyAttributeMenu()), before) << "nothing shown: nothing changes";
}

}  // namespace
