#include "platform/TrashDirectory.h"

#include "platform/MountedVolumes.h"
#include "platform/SystemError.h"
#include "platform/WithoutTrailingSlash.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <system_error>

namespace tavrin {

namespace {

// A folder that is really ours to keep items in: a folder (not a link to one) owned by us.
bool isPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// Creates `path` and its missing parents with mode 0700; an existing folder is fine.
void makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) throwSystemError(errno, "mkdir " + prefix);
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throwSystemError(errno, "stat " + path);
    if (!S_ISDIR(st.st_mode)) throwSystemError(ENOTDIR, path);
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// "$top/.Trash" qualifies only as a real folder with the sticky bit, so that other users cannot
// remove or replace our per-user folder inside it.
bool isSharedTrash(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0;
}

}  // namespace

TrashDirectory TrashDirectory::home() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + "/.local/share";
    }
    return TrashDirectory{withoutTrailingSlash(base) + "/Trash", {}};
}

TrashDirectory TrashDirectory::forVolume(const std::string& topDirectory, bool create) {
    const std::string top = withoutTrailingSlash(topDirectory);
    const std::string uid = std::to_string(::getuid());
    const std::string shared = joined(top, ".Trash");
    if (isSharedTrash(shared)) {
        const std::string own = shared + "/" + uid;
        if (create) ::mkdir(own.c_str(), 0700);  // it may exist already; what it is is checked next
        if (isPrivateFolder(own)) {
            TrashDirectory trash{own, top};
            if (create) trash.create();
            return trash;
        }
    }
    const std::string own = joined(top, ".Trash-" + uid);
    if (create && ::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) throwSystemError(errno, "mkdir " + own);
    if (!isPrivateFolder(own)) {
        throwSystemError(create ? EPERM : ENOENT, "no usable trash in " + top);
    }
    TrashDirectory trash{own, top};
    if (create) trash.create();
    return trash;
}

TrashDirectory::Existing TrashDirectory::existing() {
    Existing found;
    std::set<std::string> seen;
    auto add = [&](const TrashDirectory& trash) {
        if (isPrivateFolder(trash.root) && seen.insert(trash.root).second) found.trashes.push_back(trash);
    };
    add(home());
    const auto volumes = MountedVolumes::check(MountedVolumes::Places::all);
    if (!volumes) return found;
    for (const QString& mountPoint : volumes->unanswered) found.unanswered.push_back(QFile::encodeName(mountPoint).toStdString());
    // Only volumes that have just answered are looked at for a trash.
    for (const MountedVolumes::Volume& volume : volumes->answered) {
        const std::string top = QFile::encodeName(volume.rootPath).toStdString();
        const std::string uid = std::to_string(::getuid());
        if (isSharedTrash(joined(top, ".Trash"))) add(TrashDirectory{joined(top, ".Trash/" + uid), top});
        add(TrashDirectory{joined(top, ".Trash-" + uid), top});
    }
    return found;
}

void TrashDirectory::create() const {
    makeFolders(files());
    makeFolders(info());
}

}  // namespace tavrin
