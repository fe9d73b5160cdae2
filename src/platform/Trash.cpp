#include "platform/Trash.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"
#include "platform/TrashDirectory.h"
#include "platform/TrashInfo.h"
#include "platform/WithoutTrailingSlash.h"

namespace tavrin {

namespace {

struct Location {
    std::string folder;  // the item's parent folder, links resolved
    std::string name;
    dev_t device;        // the device of the folder, where the item's entry lives

    std::string path() const { return folder == "/" ? "/" + name : folder + "/" + name; }
};

std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

Location locate(const std::string& path) {
    if (path.empty()) throwSystemError(ENOENT, "empty path");
    std::string absolute = path;
    if (absolute.front() != '/') {
        std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
        if (!cwd) throwSystemError(errno, "getcwd");
        absolute = std::string(cwd.get()) + "/" + absolute;
    }
    absolute = withoutTrailingSlash(absolute);
    const std::string name = absolute.substr(absolute.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..") throwSystemError(EINVAL, "cannot trash " + path);
    std::unique_ptr<char, decltype(&std::free)> folder(::realpath(parentOf(absolute).c_str(), nullptr), &std::free);
    if (!folder) throwSystemError(errno, path);
    Location location{folder.get(), name, 0};
    struct stat st {};
    if (::lstat(location.path().c_str(), &st) != 0) throwSystemError(errno, path);
    if (::stat(location.folder.c_str(), &st) != 0) throwSystemError(errno, location.folder);
    location.device = st.st_dev;
    return location;
}

// The home trash may not exist yet; the device it would be made on is that of its nearest ancestor.
dev_t deviceOfNearestExisting(std::string path) {
    struct stat st {};
    while (::stat(path.c_str(), &st) != 0) {
        if (path == "/") throwSystemError(errno, "stat /");
        path = parentOf(path);
    }
    return st.st_dev;
}

std::string topDirectoryOf(const Location& location) {
    std::string current = location.folder;
    while (current != "/") {
        const std::string parent = parentOf(current);
        struct stat st {};
        if (::stat(parent.c_str(), &st) != 0 || st.st_dev != location.device) break;
        current = parent;
    }
    return current;
}

std::string relativeTo(const std::string& top, const std::string& path) {
    return top == "/" ? path.substr(1) : path.substr(top.size() + 1);
}

// Trash names must leave room for ".trashinfo" and a number within one file name.
std::string candidateName(const std::string& name, int attempt) {
    const std::string base = name.size() > 230 ? name.substr(0, 230) : name;
    return attempt == 1 ? base : base + "." + std::to_string(attempt);
}

// Creates the info file only when the name is free; answers false when it is taken.
bool writeInfoExclusively(const std::string& infoPath, const QByteArray& contents) {
    std::error_code error;
    FileDescriptor file = FileDescriptor::openAt(AT_FDCWD, infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600, error);
    if (!file) {
        if (error == std::errc::file_exists) return false;
        throw std::system_error(error, infoPath);
    }
    qsizetype written = 0;
    while (!error && written < contents.size()) {
        const ssize_t n = ::write(file.get(), contents.constData() + written, size_t(contents.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = lastSystemError();
        else written += n;
    }
    if (const std::error_code closing = file.close(); !error) error = closing;
    if (error) {
        ::unlink(infoPath.c_str());
        throw std::system_error(error, infoPath);
    }
    return true;
}

// Answers 0, or the errno of the failed rename; never replaces an existing target.
int renameWithoutReplacing(const std::string& source, const std::string& target) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
    // The file system cannot refuse replacement itself. The target lies in our own 0700 trash
    // folder, so testing first is safe from other users.
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) return EEXIST;
    return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

TrashDirectory trashForLocation(const Location& location) {
    TrashDirectory home = TrashDirectory::home();
    if (location.device == deviceOfNearestExisting(home.root)) {
        home.create();
        return home;
    }
    return TrashDirectory::forVolume(topDirectoryOf(location), true);
}

}  // namespace

Trash::Trashed Trash::moveToTrash(const std::string& path) {
    const Location location = locate(path);
    const TrashDirectory trash = trashForLocation(location);
    const std::string original = location.path();
    const QByteArray info = TrashInfo::contents(
        trash.isHomeTrash() ? original : relativeTo(trash.topDirectory, original), QDateTime::currentDateTime());
    for (int attempt = 1; attempt <= 10000; ++attempt) {
        const std::string name = candidateName(location.name, attempt);
        const std::string infoPath = trash.info() + "/" + name + ".trashinfo";
        if (!writeInfoExclusively(infoPath, info)) continue;
        const std::string target = trash.files() + "/" + name;
        const int error = renameWithoutReplacing(original, target);
        if (error == 0) return Trashed{original, target, infoPath};
        ::unlink(infoPath.c_str());
        if (error != EEXIST && error != ENOTEMPTY) throwSystemError(error, original);
    }
    throwSystemError(EEXIST, "no free name in " + trash.root);
}

}  // namespace tavrin
