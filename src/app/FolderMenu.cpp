/*
 * Builds the quick-access folder menu as plain entries and later turns a chosen entry into the
 * paths to show. `build` asks the platform for folder names, converts them with `folderPath` and
 * gives each entry other than a separator an object: one path, a list of paths, or a function to
 * run later. `itemsOf` takes that object back, and its kind alone decides what is listed.
 */
#include "app/FolderMenu.h"

#include <QFile>

#include <algorithm>

#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "platform/Analytics.h"
#include "platform/Log.h"

namespace tavrin {

namespace FolderMenu {

namespace {

// Lower-cased titles in code-point order; entries with equal keys keep their order.
void sortByTitle(std::vector<FolderMenuEntry>& entries) {
    // The keys are worked out once per entry, not at each comparison. Comparing code points
    // differs from comparing `QString`s, which goes by UTF-16 units: U+1F600 starts with the unit
    // 0xD83D and would sort before U+FF21, but as a code point it comes after.
    std::vector<std::pair<QList<uint>, FolderMenuEntry>> keyed;
    keyed.reserve(entries.size());
    // `std::move` is only a cast, and the key is a finished temporary before the pair is built
    // from the entry, so the title is still intact when it is read.
    for (auto& entry : entries) keyed.emplace_back(entry.title.toLower().toUcs4(), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    entries.clear();
    for (auto& [key, entry] : keyed) entries.push_back(std::move(entry));
}

QString appending(const QString& folder, const QString& component) {
    // The root folder already ends in a slash: "/" and "fonts" give "/fonts", not "//fonts".
    return folder.endsWith('/') ? folder + component : folder + '/' + component;
}

std::vector<QString> appendingToEach(const std::vector<QString>& folders, const QString& component) {
    std::vector<QString> result;
    result.reserve(folders.size());
    for (const QString& folder : folders) result.push_back(appending(folder, component));
    return result;
}

std::vector<QString> existing(const FolderMenuPlatform& platform, const std::vector<QString>& folders) {
    std::vector<QString> result;
    std::copy_if(folders.begin(), folders.end(), std::back_inserter(result),
                 [&](const QString& folder) { return platform.exists(folder); });
    return result;
}

std::vector<Path> paths(const std::vector<QString>& folders) {
    std::vector<Path> result;
    result.reserve(folders.size());
    for (const QString& folder : folders) result.push_back(folderPath(folder));
    return result;
}

FolderMenuEntry group(const QString& title, FolderMenuEntry::Object object,
                      FolderMenuEntry::Icon icon = FolderMenuEntry::Icon::folder, const QString& iconPath = {}) {
    FolderMenuEntry entry;
    entry.title = title;
    entry.object = std::move(object);
    entry.icon = icon;
    entry.iconPath = iconPath;
    return entry;
}

// The contents of a folder, or none when it is no folder or cannot be listed.
std::optional<std::vector<Path>> contentsOf(const Path& folder) {
    if (!folder.fileSystem()->isDirectory(folder)) return std::nullopt;
    return folder.fileSystem()->contentsOf(folder);
}

std::vector<FolderMenuEntry> volumeEntries(const std::vector<FolderMenuPlatform::Volume>& volumes) {
    std::vector<FolderMenuEntry> entries;
    for (const auto& volume : volumes) {
        if (volume.rootPath == "/home" || volume.rootPath == "/net") continue;
        FolderMenuEntry entry;
        entry.title = volume.name;
        entry.icon = FolderMenuEntry::Icon::volume;
        entry.iconPath = volume.rootPath;
        entry.object = folderPath(volume.rootPath);
        entries.push_back(std::move(entry));
    }
    sortByTitle(entries);
    return entries;
}

FolderMenuEntry homeEntry(const FolderMenuPlatform& platform) {
    const QString home = platform.homeDirectory();
    const Path homePath = folderPath(home);
    FolderMenuEntry entry;
    entry.title = platform.userName();
    entry.icon = FolderMenuEntry::Icon::ofItem;
    entry.iconPath = home;
    entry.object = homePath;
    entry.hasSubmenu = true;
    // When the home folder cannot be listed the entry still stands, with an empty submenu, and
    // choosing it yields an empty list.
    if (const auto contents = contentsOf(homePath)) {
        for (const Path& item : *contents) {
            // The name is tested first, so dot names cost no directory lookup.
            if (item.name().startsWith('.') || !item.fileSystem()->isDirectory(item)) continue;
            FolderMenuEntry sub;
            sub.title = item.name();
            sub.object = item;
            entry.submenu.push_back(std::move(sub));
        }
        sortByTitle(entry.submenu);
    }
    return entry;
}

// Each trash folder's items when it can be listed, else the folder itself.
std::vector<Path> trashItems(const FolderMenuPlatform& platform, const std::vector<FolderMenuPlatform::Volume>& volumes) {
    std::vector<Path> items;
    for (const QString& folder : platform.trashFolders(volumes)) {
        const Path path = folderPath(folder);
        // An empty trash that can be listed adds nothing; only one that cannot be listed adds its
        // own folder.
        if (const auto contents = contentsOf(path)) items.insert(items.end(), contents->begin(), contents->end());
        else items.push_back(path);
    }
    return items;
}

}  // namespace

Path folderPath(const QString& path) {
    // The URL is made from the name's bytes in the file system's encoding, not from the UTF-16
    // text.
    return Path(FileSystems::defaultFileSystem(), Path::fileUrl(QFile::encodeName(path).toStdString(), true));
}

std::vector<FolderMenuEntry> build(const std::shared_ptr<const FolderMenuPlatform>& platform) {
    using Icon = FolderMenuEntry::Icon;
    LOG_DEBUG(QStringLiteral("recalculating Vantle™ menu"));
    // An unreadable mount table counts as no volumes, so the other entries are still built. The
    // list is read once and used twice: a volume at "/home" gets no entry of its own, but it is
    // still passed on when the trash folders are gathered.
    const auto volumes = platform->mountedVolumes().value_or(std::vector<FolderMenuPlatform::Volume>{});
    std::vector<FolderMenuEntry> menu = volumeEntries(volumes);
    menu.push_back(FolderMenuEntry::makeSeparator());
    menu.push_back(homeEntry(*platform));
    menu.push_back(FolderMenuEntry::makeSeparator());

    const auto data = platform->dataFolders();
    const auto config = platform->configFolders();
    menu.push_back(group("Application Support", paths(data)));
    menu.push_back(group("Caches", paths(platform->cacheFolders())));
    // Looked for again when chosen, so that a folder made since the menu opened is found.
    menu.push_back(group("Contextual Menu Items", FolderMenuEntry::Folders([platform] {
                             // The lambda owns a share of the platform, so the entry may outlive
                             // the caller's pointer. It asks for the data folders again instead of
                             // using `data`.
                             return paths(existing(*platform, appendingToEach(platform->dataFolders(), "file-manager/actions")));
                         })));
    menu.push_back(group("Fonts", paths(existing(*platform, appendingToEach(data, "fonts")))));
    menu.push_back(group("Logs", paths(existing(*platform, platform->logFolders()))));
    // `front` needs a non-empty list. The empty vector still gives the group an object, so
    // choosing it lists nothing instead of being reported as an entry without one.
    if (config.empty()) menu.push_back(group("Preferences", std::vector<Path>{}));
    else menu.push_back(group("Preferences", paths(existing(*platform, config)), Icon::ofItem, config.front()));
    menu.push_back(group("Trash Folders", trashItems(*platform, volumes), Icon::trashFull));
    menu.push_back(FolderMenuEntry::makeSeparator());
    menu.push_back(group("Crash Reports", paths(existing(*platform, platform->crashReportFolders()))));
    return menu;
}

std::optional<std::vector<Path>> itemsOf(const FolderMenuEntry::Object& object, const QString& title) {
    // Calling an empty function would throw; testing it first sends it on to the warning below,
    // like an entry that has no object.
    if (const auto* folders = std::get_if<FolderMenuEntry::Folders>(&object); folders && *folders) return (*folders)();
    if (const auto* list = std::get_if<std::vector<Path>>(&object)) return *list;
    if (const auto* folder = std::get_if<Path>(&object)) return contentsOf(*folder).value_or(std::vector<Path>{});
    LOG_WARNING("vantle item had no represented object. title=" + title);
    Analytics::shared()->trackEvent("Vantle Item with no paths", {{"title", title}});
    return std::nullopt;
}

}  // namespace FolderMenu

}  // namespace tavrin
