/*
 * Checks the folder menu as plain data, without showing it. `FolderMenu::build` asks a fake
 * platform for its places and returns entries; `FolderMenu::itemsOf` turns the object and title of
 * a chosen entry into paths. The tests create real folders in a temporary directory, point the
 * platform's lists at them and compare titles, icons and paths. The platform has to be filled
 * before `build` is called, though some folders are looked for only when an entry is chosen.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/FakeFolderMenuPlatform.h"
#include "app/FolderMenu.h"
#include "platform/Analytics.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace tavrin;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Shows a separator as "-", so one list comparison also covers where the groups end.
QStringList titles(const std::vector<FolderMenuEntry>& entries) {
    QStringList found;
    for (const auto& entry : entries) found << (entry.separator ? QStringLiteral("-") : entry.title);
    return found;
}

QStringList names(const std::vector<Path>& items) {
    QStringList found;
    for (const Path& item : items) found << item.description();
    return found;
}

// Returns a reference into `menu`, so the caller must keep the menu in a variable while using the
// entry. A missing title throws, which fails the test and names the title.
const FolderMenuEntry& entryTitled(const std::vector<FolderMenuEntry>& menu, const QString& title) {
    for (const auto& entry : menu) {
        if (!entry.separator && entry.title == title) return entry;
    }
    throw std::runtime_error("no entry " + title.toStdString());
}

struct FolderMenuTest : ::testing::Test {
    TempDir dir;
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();

    void SetUp() override { platform->home = q(dir.mkdir("home")); }

    // Builds a new menu on each call and so sees the platform as it is now. `value()` throws if
    // the entry has no object; an entry that merely finds nothing gives an empty list.
    std::vector<Path> chosen(const QString& title) {
        const auto menu = FolderMenu::build(platform);
        const auto& entry = entryTitled(menu, title);
        return FolderMenu::itemsOf(entry.object, entry.title).value();
    }
};

}  // namespace

TEST_F(FolderMenuTest, VolumesLeaveOutHomeAndNetAndSortByLowerCasedTitleKeepingTies) {
    platform->volumes = std::vector<FolderMenuPlatform::Volume>{
        {"/media/b", "beta"}, {"/home", "home"}, {"/media/a2", "alpha"}, {"/net", "net"}, {"/media/a1", "Alpha"}, {"/", "/"}, {"/media/z", "Zed"}};
    const auto menu = FolderMenu::build(platform);
    // Seven volumes less `/home` and `/net` leave five, and the sixth title is the separator that
    // closes the group.
    const QStringList shown = titles(menu).mid(0, 6);
    EXPECT_EQ(shown, (QStringList{"/", "alpha", "Alpha", "beta", "Zed", "-"}));
    // Both titles compare as "alpha", so the order they were given in decides: `/media/a2` was
    // listed before `/media/a1`. An unstable sort could swap them.
    EXPECT_EQ(std::get<Path>(menu[1].object).description(), "/media/a2");
    EXPECT_EQ(std::get<Path>(menu[2].object).description(), "/media/a1");
    EXPECT_EQ(menu[1].icon, FolderMenuEntry::Icon::volume);
}

TEST_F(FolderMenuTest, WithoutAMountTableTheMenuBeginsWithTheSeparator) {
    // No table at all, as opposed to an empty one. The group then has no entries but keeps its
    // separator, which puts the home entry at index 1.
    platform->volumes.reset();
    const auto menu = FolderMenu::build(platform);
    ASSERT_FALSE(menu.empty());
    EXPECT_TRUE(menu.front().separator);
    EXPECT_EQ(menu[1].title, "tester");
}

TEST_F(FolderMenuTest, TheHomeEntryOffersItsFoldersWithoutDotNamesOrIcons) {
    dir.mkdir("home/music");
    dir.mkdir("home/Documents");
    dir.mkdir("home/.config");
    dir.mkdir("home/desktop");
    dir.write("home/notes.txt");
    const auto menu = FolderMenu::build(platform);
    const auto& home = entryTitled(menu, "tester");
    EXPECT_TRUE(home.hasSubmenu);
    EXPECT_EQ(home.icon, FolderMenuEntry::Icon::ofItem);
    EXPECT_EQ(std::get<Path>(home.object).description(), platform->home);
    // Case is ignored in the order; by character code "Documents" would come before "desktop". The
    // file and the dot folder are left out.
    EXPECT_EQ(titles(home.submenu), (QStringList{"desktop", "Documents", "music"}));
    for (const auto& sub : home.submenu) EXPECT_EQ(sub.icon, FolderMenuEntry::Icon::none) << sub.title.toStdString();
    // An empty folder gives a list without items, not a missing value, so `value()` does not
    // throw.
    EXPECT_EQ(names(FolderMenu::itemsOf(home.submenu[0].object, "desktop").value()), QStringList{});
}

TEST_F(FolderMenuTest, TheGroupsComeInTheirOrderWithOnlyTheFoldersThatExistWhereThatIsAsked) {
    const QString userData = q(dir.mkdir("data/user")), systemData = q(dir.mkdir("data/system"));
    dir.mkdir("data/system/fonts");
    const QString stateHome = q(dir.mkdir("state")), missingLog = q(dir.file("varlog"));
    const QString config = q(dir.mkdir("config")), missingConfig = q(dir.file("etc-xdg"));
    const QString crash = q(dir.mkdir("crash"));
    platform->data = {userData, systemData};
    platform->caches = {q(dir.file("cache")), "/var/cache"};
    platform->config = {config, missingConfig};
    platform->logs = {stateHome, missingLog};
    platform->crashes = {q(dir.file("no-crashes")), crash};

    const auto menu = FolderMenu::build(platform);
    EXPECT_EQ(titles(menu).mid(3), (QStringList{"Application Support", "Caches", "Contextual Menu Items", "Fonts",
                                                "Logs", "Preferences", "Trash Folders", "-", "Crash Reports"}));
    EXPECT_EQ(names(chosen("Application Support")), (QStringList{userData, systemData}));
    EXPECT_EQ(names(chosen("Caches")), (QStringList{q(dir.file("cache")), "/var/cache"}));  // not tested for existence
    // Only the system data folder was given a `fonts` folder, so the user's adds no path.
    EXPECT_EQ(names(chosen("Fonts")), (QStringList{systemData + "/fonts"}));
    // `varlog` was named but never created, and this group leaves out folders that do not exist;
    // so do the two below.
    EXPECT_EQ(names(chosen("Logs")), (QStringList{stateHome}));
    EXPECT_EQ(names(chosen("Preferences")), (QStringList{config}));
    EXPECT_EQ(names(chosen("Crash Reports")), (QStringList{crash}));
    EXPECT_EQ(entryTitled(menu, "Preferences").icon, FolderMenuEntry::Icon::ofItem);
    // The icon is that of the first folder in the group.
    EXPECT_EQ(entryTitled(menu, "Preferences").iconPath, config);
    EXPECT_EQ(entryTitled(menu, "Trash Folders").icon, FolderMenuEntry::Icon::trashFull);
}

TEST_F(FolderMenuTest, TrashFoldersListTheItemsInsideThemAndAFolderThatCannotBeListedItself) {
    dir.write("trash1/files/a");
    dir.mkdir("trash1/files/b");
    dir.write("trash2/files/c");
    const QString missing = q(dir.file("trash3/files"));
    platform->trashes = {q(dir.file("trash1/files")), missing, q(dir.file("trash2/files"))};
    QStringList items = names(chosen("Trash Folders"));
    // The order within a folder is not fixed, so the two items of the first trash are sorted
    // before comparing. The order of the trashes is fixed: the missing one stands as itself
    // between the contents of its neighbours.
    QStringList first = items.mid(0, 2);
    first.sort();
    EXPECT_EQ(first, (QStringList{q(dir.file("trash1/files/a")), q(dir.file("trash1/files/b"))}));
    EXPECT_EQ(items.mid(2), (QStringList{missing, q(dir.file("trash2/files/c"))}));
}

TEST_F(FolderMenuTest, ContextualMenuItemsAreLookedForWhenChosen) {
    platform->data = {q(dir.mkdir("data"))};
    const auto menu = FolderMenu::build(platform);
    const auto& entry = entryTitled(menu, "Contextual Menu Items");
    // The menu is built before the folder exists, and the same entry is asked twice. It finds the
    // folder the second time, so its object cannot hold a result worked out by `build`.
    EXPECT_EQ(names(FolderMenu::itemsOf(entry.object, entry.title).value()), QStringList{});
    dir.mkdir("data/file-manager/actions");
    EXPECT_EQ(names(FolderMenu::itemsOf(entry.object, entry.title).value()),
              (QStringList{q(dir.file("data/file-manager/actions"))}));
}

TEST_F(FolderMenuTest, ChoosingAFolderListsItsContentsAndAnythingElseNothing) {
    dir.write("volume/x");
    dir.write("volume/.y");
    QStringList contents = names(FolderMenu::itemsOf(FolderMenu::folderPath(q(dir.file("volume"))), "v").value());
    contents.sort();
    // The dot name is listed here, while the home submenu leaves such names out.
    EXPECT_EQ(contents, (QStringList{q(dir.file("volume/.y")), q(dir.file("volume/x"))}));
    // A file and a path that does not exist both give an empty list, not a missing value.
    EXPECT_TRUE(FolderMenu::itemsOf(FolderMenu::folderPath(q(dir.file("volume/x"))), "x").value().empty());
    EXPECT_TRUE(FolderMenu::itemsOf(FolderMenu::folderPath(q(dir.file("gone"))), "gone").value().empty());
}

TEST_F(FolderMenuTest, AnEntryWithNoObjectLogsAndSendsItsEventAndOpensNothing) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    Analytics::install(analytics);
    LogCapture log;
    // `std::monostate` stands for an entry without an object. The answer is no value at all, which
    // sets it apart from a folder with nothing in it.
    EXPECT_FALSE(FolderMenu::itemsOf(std::monostate{}, "Odd").has_value());
    // The installed analytics are shared by the whole process, so they are taken out before the
    // checks; the test's own pointer still gives access to the recorded events.
    Analytics::install(nullptr);
    EXPECT_TRUE(log.contains("vantle item had no represented object. title=Odd"));
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, "Vantle Item with no paths");
    EXPECT_EQ(analytics->events()[0].properties, (Analytics::Properties{{"title", "Odd"}}));
}
