/*
 * Answers file system requests for the local disk with POSIX calls and std::filesystem: it tests,
 * creates and lists items. Attribute reads answer null, copy and move hand back
 * function_not_supported, and attribute updates pass to AttributeWriteBack, which throws. Paths
 * made by a listing carry this same object as their file system, which is why it has to be owned
 * by a shared_ptr.
 */
#include "utilities/DefaultFileSystem.h"

#include "platform/FileStatus.h"
#include "platform/Log.h"
#include "utilities/AttributeWriteBack.h"
#include "utilities/FileSystems.h"
#include "utilities/FullAttributeView.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

using Follow = FileStatus::Follow;

std::shared_ptr<FileSystem> DefaultFileSystem::self() const {
    // In a const method the weak pointer is to a const object, so the cast restores the type that
    // Path takes. With no shared_ptr owning the object, lock() gives null, where
    // shared_from_this() would throw.
    return std::const_pointer_cast<DefaultFileSystem>(weak_from_this().lock());
}

Path DefaultFileSystem::rootPath() const { return Path(FileSystems::defaultFileSystem(), Path::fileUrl("/", true)); }

bool DefaultFileSystem::exists(const Path& path) const {
    return FileStatus::of(path.toAbsolutePath().posixPath(), Follow::finalLink).has_value();
}

void DefaultFileSystem::createFile(const Path& path) {
    // An existing file is emptied, not refused. The process umask takes bits away from 0666: with
    // 022 a new file gets 0644.
    const int fd = open(path.posixPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0) close(fd);
}

void DefaultFileSystem::createDirectory(const Path& path) {
    std::error_code error;
    // Missing parents are made too, and a directory that already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(path.posixPath()), error);
    if (error) throw std::system_error(error, "createDirectory");
}

bool DefaultFileSystem::isDirectory(const Path& path) const {
    const auto status = FileStatus::of(path.posixPath(), Follow::finalLink);
    return status && status->isDirectory();
}

std::shared_ptr<const BasicAttributeView> DefaultFileSystem::basicAttributes(const Path&) const { return nullptr; }

std::shared_ptr<const PosixFileAttributeView> DefaultFileSystem::posixAttributes(const Path&) const { return nullptr; }

std::shared_ptr<const AppleAttributeView> DefaultFileSystem::finderAttributes(const Path&) const { return nullptr; }

std::shared_ptr<const FullAttributeView> DefaultFileSystem::allAttributes(const Path&) const { return nullptr; }

std::optional<QString> DefaultFileSystem::volumeName(const Path&) const { return std::nullopt; }

std::optional<std::error_code> DefaultFileSystem::copy(const Path&, const Path&) {
    return std::make_error_code(std::errc::function_not_supported);
}

MoveResult DefaultFileSystem::move(const Path&, const Path&) {
    return MoveResult::failure(std::make_error_code(std::errc::function_not_supported));
}

void DefaultFileSystem::updateBasicAttributes(const Path& path, const BasicAttributeView& values) {
    AttributeWriteBack::updateBasicAttributes(path, values);
}

void DefaultFileSystem::updatePosixAttributes(const Path& path, const PosixFileAttributeView& values) {
    AttributeWriteBack::updatePosixAttributes(path, values);
}

void DefaultFileSystem::updateFinderAttributes(const Path& path, const AppleAttributeView& values) {
    AttributeWriteBack::updateFinderAttributes(path, values);
}

std::optional<std::vector<Path>> DefaultFileSystem::contentsOf(const Path& directory) const {
    // The question goes to the path's own file system, which need not be this object. None means
    // the directory could not be listed; an empty directory gives an empty list.
    if (!directory.fileSystem() || !directory.fileSystem()->isDirectory(directory)) return std::nullopt;
    DIR* stream = opendir(directory.posixPath().c_str());
    if (!stream) {
        LOG_ERROR("failed to get directory contents. error=" + std::generic_category().message(errno));
        return std::nullopt;
    }
    std::vector<Path> entries;
    const auto fileSystem = self();
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        bool folder = entry->d_type == DT_DIR;
        // Some file systems do not report a type in the entry, so the item itself is asked,
        // relative to the open directory. The link is not followed, to agree with the usual case:
        // a link to a folder has type DT_LNK and is not marked as a folder.
        if (entry->d_type == DT_UNKNOWN) {
            const auto status = FileStatus::of(dirfd(stream), entry->d_name, Follow::noFinalLink);
            folder = status && status->isDirectory();
        }
        entries.emplace_back(fileSystem, Path::appendingComponent(directory.url(), name, folder));
    }
    closedir(stream);
    return entries;
}
