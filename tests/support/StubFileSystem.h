/*
 * Serves file attributes from memory: a test fills in the views' fields, assigns the views to the
 * file system, and the code under test reads them through the ordinary interfaces. The views are
 * shared rather than copied, so a field changed later also shows in a view already handed out.
 * Operations that would change an item do nothing, and paths are not looked at, so every item gets
 * the same answers.
 */
#pragma once

#include <QUrl>

#include <memory>

#include "models/FinderTag.h"
#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/FullAttributeView.h"
#include "files/PosixFileAttributeView.h"

namespace tavrin {

// Views with the values a test sets, for checks that must not depend on what the machine's file
// system keeps (birth times, Finder flags).
struct StubBasicView : BasicAttributeView {
    // Left unset, this stands for a file system that keeps no birth time. The two dates below
    // cannot be absent, but until a test sets them they are invalid `QDateTime` values.
    std::optional<QDateTime> creation;
    QDateTime modified;
    QDateTime accessed;
    bool invisible = false;
    bool extensionHidden = false;

    std::optional<QDateTime> creationDate() const override { return creation; }
    QDateTime lastModifiedDate() const override { return modified; }
    QDateTime lastAccessedDate() const override { return accessed; }
    // The four answers on the item's kind are fixed and agree with each other: exactly one is
    // true, so a stubbed item is a regular file whatever its path looks like.
    bool isDirectory() const override { return false; }
    bool isSymbolicLink() const override { return false; }
    bool isRegularFile() const override { return true; }
    bool isOther() const override { return false; }
    bool isInvisible() const override { return invisible; }
    bool isExtensionHidden() const override { return extensionHidden; }
    // Unknown is not the same as a size of zero, so code that shows or adds up sizes meets its
    // case for a missing value here.
    FileSize totalSize() const override { return FileSize::Unknown; }
};

// Only the flags and the two codes can be set. The other answers are fixed at no value, false,
// empty or unknown, so a check cannot pick up tags, comments or extended attributes from the
// machine.
struct StubFinderView : AppleAttributeView {
    bool stationary = false;
    bool locked = false;
    bool nameLocked = false;
    std::optional<QString> type;
    std::optional<QString> creator;

    std::optional<QString> comments() const override { return std::nullopt; }
    bool isStationary() const override { return stationary; }
    FileIcon icon() const override { return {}; }
    std::optional<QString> creatorCode() const override { return creator; }
    std::optional<QString> typeCode() const override { return type; }
    QSet<FinderTag> tags() const override { return {}; }
    std::optional<QString> kind() const override { return std::nullopt; }
    bool isLocked() const override { return locked; }
    bool isNameLocked() const override { return nameLocked; }
    bool isAlias() const override { return false; }
    bool isPackage() const override { return false; }
    std::optional<QDateTime> lastBackupDate() const override { return std::nullopt; }
    FileSize dataSize() const override { return FileSize::Unknown; }
    std::optional<FileSize> resourceSize() const override { return std::nullopt; }
    bool hasExtendedAttribute(const std::string&) const override { return false; }
    std::optional<QByteArray> extendedAttribute(const std::string&) const override { return std::nullopt; }
};

struct StubPosixView : PosixFileAttributeView {
    // The names are plain text set by the test and are not looked up in the machine's user
    // database, so results are the same on every machine.
    QString ownerName = QStringLiteral("????");
    QString groupName = QStringLiteral("????");

    QString owner() const override { return ownerName; }
    QString group() const override { return groupName; }
    FilePermissions permissions() const override { return FilePermissions::none; }
};

// Answers every item with the same views; a view left null cannot be read.
class StubFileSystem : public FileSystem, public std::enable_shared_from_this<StubFileSystem> {
public:
    // Each view may be left null independently of the others, but `basic` also decides whether
    // items exist.
    std::shared_ptr<StubBasicView> basic;
    std::shared_ptr<StubFinderView> finder;
    std::shared_ptr<StubPosixView> posix;

    // The path holds a shared pointer to this file system, so the stub must itself be owned by a
    // `shared_ptr`; on a stack object `shared_from_this` throws. The URL is made from the text
    // alone, and no slash is added for a folder.
    Path path(const QString& posixPath) { return Path(shared_from_this(), QUrl::fromLocalFile(posixPath)); }

    QString separator() const override { return QStringLiteral("/"); }
    // Built without a file system, unlike the paths from `path()`, so it does not lead back to
    // this stub's views.
    Path rootPath() const override { return Path(nullptr, QUrl::fromLocalFile(QStringLiteral("/"))); }
    // To test a missing item, leave `basic` null; setting only `finder` or `posix` does not make
    // an item exist.
    bool exists(const Path&) const override { return basic != nullptr; }
    void createFile(const Path&) override {}
    void createDirectory(const Path&) override {}
    bool isDirectory(const Path&) const override { return false; }
    std::shared_ptr<const BasicAttributeView> basicAttributes(const Path&) const override { return basic; }
    std::shared_ptr<const PosixFileAttributeView> posixAttributes(const Path&) const override { return posix; }
    std::shared_ptr<const AppleAttributeView> finderAttributes(const Path&) const override { return finder; }
    // Null even when all three views are set, so a caller gets the values only by asking for each
    // view separately.
    std::shared_ptr<const FullAttributeView> allAttributes(const Path&) const override { return nullptr; }
    std::optional<QString> volumeName(const Path&) const override { return std::nullopt; }
    std::optional<std::error_code> copy(const Path&, const Path&) override { return std::nullopt; }
    // Reports success though nothing moves: the source still exists afterwards, and the target
    // existed before if `basic` is set.
    MoveResult move(const Path&, const Path&) override { return MoveResult::success(); }
    void updateBasicAttributes(const Path&, const BasicAttributeView&) override {}
    void updatePosixAttributes(const Path&, const PosixFileAttributeView&) override {}
    void updateFinderAttributes(const Path&, const AppleAttributeView&) override {}
    // No listing at all, which callers can tell from the empty list of a readable but empty
    // folder.
    std::optional<std::vector<Path>> contentsOf(const Path&) const override { return std::nullopt; }
};

}  // namespace tavrin
