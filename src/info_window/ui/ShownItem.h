#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "files/Path.h"
#include "models/FileIcon.h"
#include "models/FilePermissions.h"
#include "models/FileSize.h"
#include "models/FileType.h"
#include "models/FinderTag.h"
#include "platform/LocalAccounts.h"

namespace tavrin::info {

// Everything the info window's panes draw for the shown item, read in one go off the main thread,
// so that drawing never waits on the disk. The views it comes from read some values live at each
// call; here they are plain values taken at one moment. A part whose view could not be read is
// absent (the item vanished, or cannot be reached).
struct ShownItem {
    struct Basic {
        std::optional<QDateTime> created;
        QDateTime modified;
        QDateTime accessed;
        bool isInvisible = false;
        bool isExtensionHidden = false;
    };

    struct Finder {
        std::optional<QString> kind;
        FileIcon icon;
        std::vector<FinderTag> tags;  // in the order of their names
        std::optional<QString> typeCode;
        std::optional<QString> creatorCode;
        bool isAlias = false;
        bool isPackage = false;
        bool isLocked = false;
        bool isNameLocked = false;
        bool isStationary = false;
        std::optional<QDateTime> lastBackupDate;
        FileSize dataSize = FileSize::Unknown;  // of a plain file; Unknown for anything else
        std::optional<FileSize> resourceSize;
        // The resource fork, when the item has one: how many "vers" resources it holds, the
        // version text of the first, and the first "CEKI" payload when it is UTF-8 text.
        bool hasResourceFork = false;
        int versionResources = 0;
        std::optional<QString> version;
        std::optional<QString> attachedComment;
    };

    struct Posix {
        QString owner;
        QString group;
        FilePermissions permissions;
    };

    // Where the local account names are read from (tests give their own files).
    struct AccountFiles {
        std::string users = localUsersPath;
        std::string groups = localGroupsPath;
    };

    Path path;
    bool exists = true;                     // FileSystem::exists: false once the item is gone
    FileType type = FileType::regularFile;  // Files::type
    bool isDirectory = false;               // FileSystem::isDirectory, a final link followed
    QString volume;                         // Path::volume
    QString parentFolder;                   // the parent's POSIX path, the root's when it has none
    std::optional<Basic> basic;
    std::optional<Finder> finder;
    std::optional<QString> comment;  // Files::comment
    std::optional<Posix> posix;
    std::optional<QStringList> users;   // allUsers, none when they cannot be read
    std::optional<QStringList> groups;  // allGroups

    explicit ShownItem(Path path) : path(std::move(path)) {}

    // Reads it all through the item's own file system. Blocks on the disk: never on the main
    // thread. A folder's total size is not read here (KnownSizes walks it).
    static ShownItem read(const Path& item, const AccountFiles& accounts);
    static ShownItem read(const Path& item) { return read(item, AccountFiles()); }
};

}  // namespace tavrin::info
