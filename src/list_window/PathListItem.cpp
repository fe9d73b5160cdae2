#include "list_window/PathListItem.h"

#include <fcntl.h>

#include <algorithm>
#include <array>

#include "list_window/ListRowFacts.h"
#include "platform/Analytics.h"
#include "platform/DirectoryEntries.h"
#include "platform/ExtendedAttributesSidecar.h"
#include "platform/Log.h"
#include "platform/FileDescriptor.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"

namespace tavrin::list {

namespace {

// How many entries the folder at `posixPath` lists now ("." and ".." aside), reached by its name in
// the folder held open above it (a link to a folder is followed, as its path would be); 0 when
// it cannot be listed. Each thread lists into one buffer of its own, kept for the next folder.
int64_t countEntries(std::string_view posixPath, ParentFolder& folder) {
    const ParentFolder::Entry entry = folder.entryOf(posixPath);
    std::error_code error;
    const FileDescriptor descriptor = FileDescriptor::openFolderAt(entry.folder, entry.name, 0, error);
    if (!descriptor) return 0;
    int64_t count = 0;
    thread_local DirectoryEntries entries(32 * 1024);
    entries.forEach(descriptor.get(), [&](const DirectoryEntry& entry) {
        if (!ExtendedAttributes::isSidecarOfItem(descriptor.get(), entry.name)) ++count;
    });
    return count;
}

// The identity a row's path holds, kept with those of the rows built before and after it on this
// thread, in blocks of 64: one allocation per block rather than one per row (which would be twice
// the identity's size with its count). A block goes once the last path holding one of its
// identities goes.
struct IdentityBlock {
    std::array<ItemIdentity, 64> identities;
    size_t used = 0;
};

std::shared_ptr<const ItemIdentity> kept(const ItemIdentity& identity) {
    thread_local std::shared_ptr<IdentityBlock> block;
    if (!block || block->used == block->identities.size()) block = std::make_shared<IdentityBlock>();
    ItemIdentity& slot = block->identities[block->used++];
    slot = identity;
    return std::shared_ptr<const ItemIdentity>(block, &slot);
}

// The POSIX path of the folder that holds the item: the path up to its last "/".
std::string_view containingFolder(std::string_view posixPath) {
    const size_t slash = posixPath.rfind('/');
    return slash == std::string_view::npos || slash == 0 ? std::string_view("/") : posixPath.substr(0, slash);
}

}  // namespace

PathListItem::PathListItem(Token, Path source) : source_(std::move(source)) {}

PathListItem::Row PathListItem::make(const std::optional<Path>& path) {
    VolumeNames volumes;
    return make(path, volumes);
}

PathListItem::Row PathListItem::make(const std::optional<Path>& path, VolumeNames& volumes) {
    ParentFolder folder;
    return make(path, volumes, folder);
}

PathListItem::Row PathListItem::make(const std::optional<Path>& path, VolumeNames& volumes, ParentFolder& folder) {
    if (!path) return nullptr;
    // Ends in a NUL, as the reads by name in the held folder need.
    const std::string_view posixPath = path->posixPathView();

    const ListRowFacts facts = path->fileSystem() == FileSystems::defaultFileSystem()
                                   ? ListRowFacts::fromStatus(posixPath, folder)
                                   : ListRowFacts::fromViews(*path);
    // The row's path is copied once: every path shares its file system's count, which the
    // builders would otherwise pass between them for each copy.
    Row row = std::make_shared<PathListItem>(
        Token{}, facts.identity && !path->identity() ? path->holding(kept(*facts.identity)) : *path);
    if (facts.datesRead) {
        row->creationDate_ = millisecondsOf(facts.creationDate);
        row->lastModifiedDate_ = millisecondsOf(facts.lastModifiedDate);
    } else {
        LOG_ERROR(QStringLiteral("failed to read date information for ") + path->description());
        Analytics::shared()->trackEvent(QStringLiteral("Failed to read dates"));
    }
    if (facts.isFolder) row->flags_ |= expandable;
    if (facts.isLink) row->flags_ |= link;
    if (facts.folder) {
        row->flags_ |= knownFolder;
        row->folder_ = std::make_unique<Folder>(Folder{facts.folder->first, facts.folder->second, {}});
    }
    row->sizeOrCount_ = facts.isFolder ? countEntries(posixPath, folder) : facts.byteCount;
    row->fullPath_ = volumes.locationOf(*path, facts.device, containingFolder(posixPath));
    return row;
}

std::optional<QDateTime> PathListItem::dateOf(int64_t milliseconds) {
    if (milliseconds == noDate) return std::nullopt;
    if (milliseconds == invalidDate) return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

int64_t PathListItem::millisecondsOf(const std::optional<QDateTime>& date) {
    if (!date) return noDate;
    return date->isValid() ? date->toMSecsSinceEpoch() : invalidDate;
}

PathListItem::Row PathListItem::unbuiltCopy() const {
    Row copy = std::make_shared<PathListItem>(Token{}, source_);
    copy->fullPath_ = fullPath_;
    copy->creationDate_ = creationDate_;
    copy->lastModifiedDate_ = lastModifiedDate_;
    copy->sizeOrCount_ = sizeOrCount_;
    if (folder_) copy->folder_ = std::make_unique<Folder>(Folder{folder_->device, folder_->inode, {}});
    copy->flags_ = uint8_t(flags_ & ~requested);
    return copy;
}

const std::vector<PathListItem::Row>& PathListItem::children() const {
    static const std::vector<Row> none;
    return folder_ ? folder_->children : none;
}

PathListItem::Row PathListItem::builtChild(int64_t index) const {
    const std::vector<Row>& built = children();
    if (index < 0 || index >= int64_t(built.size())) return nullptr;
    return built[size_t(index)];
}

// The folder's count, taken when its row was built, is what its listing will most likely bring:
// the room is made for it at once rather than doubled batch after batch.
void PathListItem::appendChildren(std::vector<Row> rows) {
    if (rows.empty()) return;
    if (!folder_) folder_ = std::make_unique<Folder>();
    std::vector<Row>& children = folder_->children;
    if (children.empty()) children.reserve(std::max(size_t(std::max<int64_t>(childCount(), 0)), rows.size()));
    children.insert(children.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

void PathListItem::replaceChild(size_t index, Row row) {
    if (folder_ && index < folder_->children.size()) folder_->children[index] = std::move(row);
}

}  // namespace tavrin::list
