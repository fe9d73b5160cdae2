#include "platform/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/ExtendedAttributesCopy.h"
#include "platform/FileDescriptor.h"
#include "platform/MountIdentity.h"
#include "platform/RenameWithoutReplacing.h"
#include "platform/SystemError.h"
#include "platform/TrashDirectory.h"
#include "platform/TrashInfo.h"
#include "platform/WithoutTrailingSlash.h"

namespace tavrin {

namespace {

std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The item's folder, open, with its absolute path (links resolved) and mount, and the item's name.
struct Location {
    FileDescriptor folder;
    std::string folderPath;
    MountIdentity mount;
    std::string name;

    std::string path() const { return joined(folderPath, name); }
};

// The path of an open folder as the kernel names it, so that it is the folder the descriptor
// holds; realpath of the text where /proc cannot tell.
std::string pathOfFolder(int folder, const std::string& text) {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(FileDescriptor::procPath(folder).c_str(), path.data(), path.size());
    if (length > 0 && size_t(length) < path.size() && path[0] == '/') {
        path.resize(size_t(length));
        return path;
    }
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(text.c_str(), nullptr), &std::free);
    if (!resolved) throwSystemError(errno, text);
    return resolved.get();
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
    Location location;
    location.name = absolute.substr(absolute.rfind('/') + 1);
    if (location.name.empty() || location.name == "." || location.name == "..")
        throwSystemError(EINVAL, "cannot trash " + path);
    const std::string folderText = parentOf(absolute);
    std::error_code error;
    // O_PATH: moving an item out of a folder needs no right to list the folder.
    location.folder = FileDescriptor::openAt(AT_FDCWD, folderText.c_str(), O_PATH | O_DIRECTORY, error);
    if (!location.folder) throw std::system_error(error, path);
    struct stat st {};
    if (::fstatat(location.folder.get(), location.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        throwSystemError(errno, path);
    // The item's entry belongs to its folder, and moves within the folder's mount only.
    const auto mount = MountIdentity::at(location.folder.get(), "");
    if (!mount) throwSystemError(errno, folderText);
    location.mount = *mount;
    location.folderPath = pathOfFolder(location.folder.get(), folderText);
    return location;
}

std::optional<MountIdentity> mountOf(const std::string& path) { return MountIdentity::at(AT_FDCWD, path.c_str()); }

// The home trash may not exist yet; it would be made on the mount of its nearest ancestor.
MountIdentity mountOfNearestExisting(std::string path) {
    for (;;) {
        if (const auto mount = mountOf(path)) return *mount;
        if (path == "/") throwSystemError(errno, "statx /");
        path = parentOf(path);
    }
}

// The top directory of the mount that holds the folder: the highest folder above it on that mount.
std::string topDirectoryOf(const Location& location) {
    std::string current = location.folderPath;
    while (current != "/") {
        const std::string parent = parentOf(current);
        const auto mount = mountOf(parent);
        if (!mount || !mount->sameMountAs(location.mount)) break;
        current = parent;
    }
    return current;
}

std::string relativeTo(const std::string& top, const std::string& path) {
    return top == "/" ? path.substr(1) : path.substr(top.size() + 1);
}

// The longest start of `name` of at most `limit` bytes that ends between two characters (as a
// reader sees them, ICU's character boundaries), never inside one. Bytes that are not UTF-8 each
// count as a character of their own.
std::string cutAtCharacterBoundary(const std::string& name, size_t limit) {
    if (name.size() <= limit) return name;
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, name.data(), int64_t(name.size()), &status);
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    int32_t end = 0;
    if (U_SUCCESS(status)) {
        characters->setText(text, status);
        if (U_SUCCESS(status)) end = characters->preceding(int32_t(limit) + 1);
    }
    utext_close(text);
    if (end > 0 && end != icu::BreakIterator::DONE) return name.substr(0, size_t(end));
    // A single character longer than the limit: cut between code points at least.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut > 0 ? cut : limit);
}

// Trash names must leave room for ".trashinfo" and a number within one file name.
std::string candidateName(const std::string& name, int attempt) {
    const std::string base = cutAtCharacterBoundary(name, 230);
    return attempt == 1 ? base : base + "." + std::to_string(attempt);
}

// Creates the info file only when the name is free; answers false when it is taken.
bool writeInfoExclusively(int infoFolder, const std::string& name, const std::string& shownPath,
                          const QByteArray& contents) {
    std::error_code error;
    FileDescriptor file =
        FileDescriptor::openAt(infoFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600, error);
    if (!file) {
        if (error == std::errc::file_exists) return false;
        throw std::system_error(error, shownPath);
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
        ::unlinkat(infoFolder, name.c_str(), 0);
        throw std::system_error(error, shownPath);
    }
    return true;
}

TrashDirectory trashFor(const Location& location) {
    TrashDirectory home = TrashDirectory::home();
    if (location.mount.sameMountAs(mountOfNearestExisting(home.root))) {
        home.create();
        return home;
    }
    return TrashDirectory::forVolume(topDirectoryOf(location), true);
}

// One of the trash's own folders, opened without following a link and checked to be ours, so
// that nothing put in its place by another user who can write at a volume's top receives items.
FileDescriptor openOwnFolder(int parent, const std::string& name, const std::string& shownPath) {
    std::error_code error;
    FileDescriptor folder = FileDescriptor::openFolderAt(parent, name.c_str(), O_NOFOLLOW, error);
    if (!folder) throw std::system_error(error, shownPath);
    struct stat st {};
    if (::fstat(folder.get(), &st) != 0) throwSystemError(errno, shownPath);
    if (st.st_uid != ::geteuid()) throwSystemError(EPERM, shownPath);
    return folder;
}

}  // namespace

Trash::Trashed Trash::moveToTrash(const std::string& path) {
    const Location location = locate(path);
    const TrashDirectory trash = trashFor(location);
    const FileDescriptor root = openOwnFolder(AT_FDCWD, trash.root, trash.root);
    const FileDescriptor files = openOwnFolder(root.get(), "files", trash.files());
    const FileDescriptor info = openOwnFolder(root.get(), "info", trash.info());
    const std::string original = location.path();
    const QByteArray contents = TrashInfo::contents(
        trash.isHomeTrash() ? original : relativeTo(trash.topDirectory, original), QDateTime::currentDateTime());
    for (int attempt = 1; attempt <= 10000; ++attempt) {
        const std::string name = candidateName(location.name, attempt);
        const std::string infoName = name + ".trashinfo";
        if (!writeInfoExclusively(info.get(), infoName, trash.info() + "/" + infoName, contents)) continue;
        const std::error_code error =
            RenameWithoutReplacing::rename(location.folder.get(), location.name.c_str(), files.get(), name.c_str());
        if (!error) {
            ExtendedAttributes::carrySidecar(location.folder.get(), location.name, files.get(), name);
            return Trashed{original, trash.files() + "/" + name, trash.info() + "/" + infoName};
        }
        ::unlinkat(info.get(), infoName.c_str(), 0);
        if (error != std::errc::file_exists && error != std::errc::directory_not_empty)
            throw std::system_error(error, original);
    }
    throwSystemError(EEXIST, "no free name in " + trash.root);
}

}  // namespace tavrin
