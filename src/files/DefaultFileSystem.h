/*
 * Declares the FileSystem implementation that works on the local disk.
 * FileSystems::defaultFileSystem() makes the instance and hands it out as a plain FileSystem. The
 * one data member declared here is constant, so it gives concurrent calls nothing to race on. An
 * instance has to be owned by a shared_ptr, as it is there: shared_from_this() throws
 * std::bad_weak_ptr on an object that no shared_ptr owns.
 */
#pragma once

#include "files/FileSystem.h"

namespace tavrin {

// The file system of the local machine, reached through POSIX and Linux calls.
class DefaultFileSystem final : public FileSystem, public std::enable_shared_from_this<DefaultFileSystem> {
public:
    QString separator() const override { return separator_; }
    Path rootPath() const override;
    bool exists(const Path& path) const override;
    void createFile(const Path& path) override;
    void createDirectory(const Path& path) override;
    bool isDirectory(const Path& path) const override;
    std::shared_ptr<const BasicAttributeView> basicAttributes(const Path& path) const override;
    std::shared_ptr<const PosixFileAttributeView> posixAttributes(const Path& path) const override;
    std::shared_ptr<const AppleAttributeView> finderAttributes(const Path& path) const override;
    std::shared_ptr<const FullAttributeView> allAttributes(const Path& path) const override;
    std::optional<QString> volumeName(const Path& path) const override;
    std::optional<std::error_code> copy(const Path& from, const Path& to) override;
    MoveResult move(const Path& from, const Path& to) override;
    void updateBasicAttributes(const Path& path, const BasicAttributeView& values) override;
    void updatePosixAttributes(const Path& path, const PosixFileAttributeView& values) override;
    void updateFinderAttributes(const Path& path, const AppleAttributeView& values) override;
    std::optional<std::vector<Path>> contentsOf(const Path& directory) const override;

private:
    std::shared_ptr<FileSystem> self() const;

    // QStringLiteral lays the text out at compile time, so the copies that separator() returns
    // allocate nothing.
    const QString separator_ = QStringLiteral("/");
};

}  // namespace tavrin
