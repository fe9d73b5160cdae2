#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "files/Path.h"

namespace tavrin {

// What the quick-access folder menu reads from the system each time it is rebuilt. Every answer
// is taken afresh; nothing is kept between openings.
class FolderMenuPlatform {
public:
    struct Volume {
        QString rootPath;  // the mount point
        QString name;      // the label, else the mount point
    };

    virtual ~FolderMenuPlatform() = default;

    // The mounted volumes worth offering, in the order the system reports them; none when the
    // mount table cannot be read. A volume that does not answer in time is left out.
    virtual std::optional<std::vector<Volume>> mountedVolumes() const = 0;
    virtual QString homeDirectory() const = 0;
    virtual QString userName() const = 0;

    // The base folders the groups are made from, the user's first, then the system's.
    virtual std::vector<QString> dataFolders() const = 0;    // $XDG_DATA_HOME, $XDG_DATA_DIRS
    virtual std::vector<QString> cacheFolders() const = 0;   // $XDG_CACHE_HOME, /var/cache
    virtual std::vector<QString> configFolders() const = 0;  // $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS
    virtual std::vector<QString> logFolders() const = 0;     // $XDG_STATE_HOME, /var/log
    // files/ of the home trash and of each of these volumes' trashes that exist
    virtual std::vector<QString> trashFolders(const std::vector<Volume>& volumes) const = 0;
    virtual std::vector<QString> crashReportFolders() const = 0;  // /var/crash, systemd's coredumps

    virtual bool exists(const QString& path) const = 0;

    // The platform of the running system.
    static std::shared_ptr<const FolderMenuPlatform> system();
};

// One entry of the folder menu. What choosing it lists follows from its object: one folder's
// contents, a group's folders as they are, or what a function finds when the entry is chosen.
struct FolderMenuEntry {
    using Folders = std::function<std::vector<Path>()>;
    using Object = std::variant<std::monostate, Path, std::vector<Path>, Folders>;
    enum class Icon {
        none,
        volume,
        folder,
        trashFull,
        ofItem
    };

    bool separator = false;
    QString title;
    Icon icon = Icon::none;
    QString iconPath;  // the item whose own icon is shown, for `Icon::ofItem`
    Object object;
    bool hasSubmenu = false;               // the home folder, even when it has no subfolders
    std::vector<FolderMenuEntry> submenu;  // the home folder's subfolders

    static FolderMenuEntry makeSeparator() {
        FolderMenuEntry entry;
        entry.separator = true;
        return entry;
    }
};

namespace FolderMenu {

// The whole menu as it is now: the volumes (none mounted at "/home" or "/net"), sorted by
// lower-cased title with ties in reported order; the home folder with its subfolders (no dot
// names); the folder groups; the crash reports. Logs "recalculating Vantle™ menu".
std::vector<FolderMenuEntry> build(const std::shared_ptr<const FolderMenuPlatform>& platform);

// The items a chosen entry lists: a folder's contents (empty when it cannot be listed), a group
// unchanged, or what its function answers. An entry with no object logs a warning, sends the
// usage event "Vantle Item with no paths" and answers none: nothing is to be opened.
std::optional<std::vector<Path>> itemsOf(const FolderMenuEntry::Object& object, const QString& title);

// A folder's `Path` on the default file system, its URL ending in "/".
Path folderPath(const QString& path);

}  // namespace FolderMenu

}  // namespace tavrin
