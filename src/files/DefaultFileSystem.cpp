/*
 * Implements the file system interface on the local disk, handing paths to the platform as POSIX
 * byte strings. Reads use a status call or one attributes snapshot, which the views then hold.
 * Copy and move first settle through ItemAccess how the source is reached and then pass both paths
 * to SafeFileOperations, while write-backs are forwarded whole. The class keeps no results between
 * calls. Failures leave in different forms, depending on the operation: an empty answer, an error
 * code, an exception or a log line.
 */
#include "files/DefaultFileSystem.h"

#include "platform/DirectoryEntries.h"
#include "platform/ExtendedAttributesSidecar.h"
#include "platform/FileDescriptor.h"
#include "platform/FileStatus.h"
#include "platform/Log.h"
#include "platform/SafeFileOperations.h"
#include "platform/VolumeName.h"
#include "files/AllAttributesView.h"
#include "files/AttributeWriteBack.h"
#include "files/FileSystems.h"
#include "files/ItemAccess.h"
#include "files/DefaultAppleAttributes.h"
#include "files/DefaultBasicAttributes.h"
#include "files/DefaultPosixAttributes.h"
#include "files/ItemAttributes.h"

#include <QFile>
#include <QStorageInfo>

#include <fcntl.h>

#include <filesystem>

namespace tavrin {

using Follow = FileStatus::Follow;

// The object must be owned by a shared_ptr, or `lock` gives null and listed paths would carry no
// file system. In a const method `weak_from_this` points to const, while paths take a non-const
// file system, hence the cast.
std::shared_ptr<FileSystem> DefaultFileSystem::self() const {
    return std::const_pointer_cast<DefaultFileSystem>(weak_from_this().lock());
}

Path DefaultFileSystem::rootPath() const { return Path(FileSystems::defaultFileSystem(), Path::fileUrl("/", true)); }

bool DefaultFileSystem::exists(const Path& path) const {
    return FileStatus::of(path.toAbsolutePath().posixPath(), Follow::finalLink).has_value();
}

void DefaultFileSystem::createFile(const Path& path) {
    // Exclusive, so that an item already there keeps its contents. The interface gives no answer,
    // so a failure is at least logged.
    std::error_code error;
    const std::string posixPath = path.posixPath();
    FileDescriptor file = FileDescriptor::openAt(AT_FDCWD, posixPath.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666, error);
    // Closed explicitly, so that an error that shows only at closing is logged as well.
    if (file) error = file.close();
    if (error) LOG_ERROR("failed to create file. path=" + posixPath + " error=" + error.message());
}

void DefaultFileSystem::createDirectory(const Path& path) {
    std::error_code error;
    // This overload puts the platform's error in `error` instead of throwing filesystem_error.
    // Folders already there leave it clear, so repeating the call succeeds.
    std::filesystem::create_directories(std::filesystem::path(path.posixPath()), error);
    if (error) throw std::system_error(error, "createDirectory");
}

bool DefaultFileSystem::isDirectory(const Path& path) const {
    const auto status = FileStatus::of(path.posixPath(), Follow::finalLink);
    return status && status->isDirectory();
}

namespace {

// Wraps one read in a shared const snapshot that several views can hold without copying it; null
// when the item cannot be read.
std::shared_ptr<const ItemAttributes> readAttributes(const Path& path) {
    auto attributes = ItemAttributes::read(path.posixPath(), path.name());
    return attributes ? std::make_shared<const ItemAttributes>(std::move(*attributes)) : nullptr;
}

// The longest leading part of a POSIX path that Qt's text form names faithfully.
QString faithfulPrefix(const std::string& posixPath) {
    std::string prefix = posixPath;
    // Bytes that the file name encoding cannot express do not survive decoding and encoding, and a
    // changed path would name another item. Each round drops the last component: with such a byte
    // in `c`, "/a/b/c" becomes "/a/b". The loop ends at "/" at the latest, which survives
    // unchanged.
    while (QFile::encodeName(QFile::decodeName(QByteArray::fromStdString(prefix))).toStdString() != prefix) {
        const size_t slash = prefix.rfind('/');
        // With the slash at index 0, cutting there would leave an empty string, so the root is
        // written out.
        prefix = slash == 0 || slash == std::string::npos ? "/" : prefix.substr(0, slash);
    }
    return QFile::decodeName(QByteArray::fromStdString(prefix));
}

void logListingFailure(std::error_code error) {
    LOG_ERROR("failed to get directory contents. error=" + error.message());
}

}  // namespace

std::shared_ptr<const BasicAttributeView> DefaultFileSystem::basicAttributes(const Path& path) const {
    // This test follows a final link, so a dangling link gets no basic view. The POSIX and Finder
    // views below do without the test and depend on the attributes read alone.
    if (!exists(path)) return nullptr;
    const auto attributes = readAttributes(path);
    return attributes ? std::make_shared<DefaultBasicAttributes>(path, attributes) : nullptr;
}

std::shared_ptr<const PosixFileAttributeView> DefaultFileSystem::posixAttributes(const Path& path) const {
    const auto attributes = readAttributes(path);
    return attributes ? std::make_shared<DefaultPosixAttributes>(path, attributes) : nullptr;
}

std::shared_ptr<const AppleAttributeView> DefaultFileSystem::finderAttributes(const Path& path) const {
    const auto attributes = readAttributes(path);
    return attributes ? std::make_shared<DefaultAppleAttributes>(path, attributes) : nullptr;
}

std::shared_ptr<const FullAttributeView> DefaultFileSystem::allAttributes(const Path& path) const {
    // The path's own file system is asked, which need not be this object; a path without one has
    // no views.
    if (!path.fileSystem() || !path.fileSystem()->exists(path)) return nullptr;
    // One read of the item serves all three views.
    const auto attributes = readAttributes(path);
    if (!attributes) return nullptr;
    return std::make_shared<AllAttributesView>(std::make_shared<DefaultBasicAttributes>(path, attributes),
                                               std::make_shared<DefaultPosixAttributes>(path, attributes),
                                               std::make_shared<DefaultAppleAttributes>(path, attributes));
}

std::optional<QString> DefaultFileSystem::volumeName(const Path& path) const {
    if (!exists(path)) return std::nullopt;
    // When the item's name does not survive in Qt's text form, its nearest ancestor that does is
    // looked up, and the volume answered is that ancestor's.
    const QStorageInfo storage(faithfulPrefix(path.toAbsolutePath().posixPath()));
    if (!storage.isValid()) return std::nullopt;
    return tavrin::volumeName(storage.name(), storage.rootPath());
}

// A source that holds what was read is reached through the folder it was found in (and so is a
// new name in that folder), or refused.
std::optional<std::error_code> DefaultFileSystem::copy(const Path& from, const Path& to) {
    std::error_code refused;
    const ItemAccess source(from, refused);
    // Tested before `source` gives out a path, so after a refusal copyItem is never called.
    if (refused) return refused;
    if (const auto error = SafeFileOperations::copyItem(source.path(), source.pathOf(to))) return error;
    // Success has to be an empty optional: one holding a zero error code would count as a failure
    // to a caller that tests only for a value.
    return std::nullopt;
}

MoveResult DefaultFileSystem::move(const Path& from, const Path& to) {
    std::error_code refused;
    // One ItemAccess names both ends of the move, as in copy, and it lives until moveItem has
    // returned.
    const ItemAccess source(from, refused);
    if (refused) return MoveResult::failure(refused);
    if (const auto error = SafeFileOperations::moveItem(source.path(), source.pathOf(to))) return MoveResult::failure(error);
    return MoveResult::success();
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
    if (!directory.fileSystem() || !directory.fileSystem()->isDirectory(directory)) return std::nullopt;
    // A link to a folder is a folder here (isDirectory follows it), so its target is listed.
    std::error_code error;
    const FileDescriptor folder = FileDescriptor::openFolderToListAt(AT_FDCWD, directory.posixPath().c_str(), 0, error);
    if (!folder) {
        logListingFailure(error);
        return std::nullopt;
    }
    std::vector<Path> entries;
    const auto fileSystem = self();
    DirectoryEntries reader;
    error = reader.forEach(folder.get(), [&](const DirectoryEntry& entry) {
        // Entries that are the sidecar of another item are left out, so the list can be shorter
        // than what the folder holds.
        if (ExtendedAttributes::isSidecarOfItem(folder.get(), entry.name)) return;
        bool isFolder = entry.type == DT_DIR;
        // Some file systems give no type with an entry, so the entry itself is asked, relative to
        // the open folder. The final link is not followed: a link to a folder must not be marked
        // as a folder, just as when the type is given. An entry that can no longer be read stays
        // in the list as a non-folder.
        if (entry.type == DT_UNKNOWN) {
            const auto status = FileStatus::of(folder.get(), entry.name, Follow::noFinalLink);
            isFolder = status && status->isDirectory();
        }
        // Entries live on this file system, which is the folder's own whenever it was listed as
        // `folder.fileSystem()->contentsOf(folder)`.
        entries.push_back(directory.fileSystem() == fileSystem
                              ? directory.child(entry.name, isFolder)
                              : Path(fileSystem, Path::appendingComponent(directory.url(), entry.name, isFolder)));
    });
    // A listing that breaks off midway gives none instead of the entries gathered so far, so a
    // caller cannot take a part for the whole.
    if (error) {
        logListingFailure(error);
        return std::nullopt;
    }
    return entries;
}

}  // namespace tavrin
