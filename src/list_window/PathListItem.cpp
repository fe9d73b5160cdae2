#include "list_window/PathListItem.h"

#include <fcntl.h>

#include <algorithm>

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
int64_t countEntries(const std::string& posixPath, ParentFolder& folder) {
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

// The POSIX path of the folder that holds the item: the path up to its last "/".
std::string_view containingFolder(const std::string& posixPath) {
    const size_t slash = posixPath.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string_view("/") : std::string_view(posixPath).substr(0, slash);
}

// The item's name, as Path::name gives it, from the POSIX path already at hand.
QString nameText(const std::string& posixPath) {
    if (posixPath == "/") return QStringLiteral("/");
    const size_t slash = posixPath.rfind('/');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    return QString::fromUtf8(posixPath.data() + from, qsizetype(posixPath.size() - from));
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
    Row row = std::make_shared<PathListItem>(Token{}, *path);
    const std::string posixPath = path->posixPath();
    row->name_ = nameText(posixPath);

    const ListRowFacts facts = path->fileSystem() == FileSystems::defaultFileSystem()
                                   ? ListRowFacts::fromStatus(posixPath, folder)
                                   : ListRowFacts::fromViews(*path);
    if (facts.datesRead) {
        row->creationDate_ = facts.creationDate;
        row->lastModifiedDate_ = facts.lastModifiedDate;
    } else {
        LOG_ERROR(QStringLiteral("failed to read date information for ") + path->description());
        Analytics::shared()->trackEvent(QStringLiteral("Failed to read dates"));
    }
    if (facts.identity && !path->identity()) row->source_ = path->holding(std::make_shared<const ItemIdentity>(*facts.identity));
    row->isExpandable_ = facts.isFolder;
    row->isLink_ = facts.isLink;
    row->folderIdentity_ = facts.folder;
    row->byteCount_ = facts.byteCount;
    row->fullPath_ = volumes.locationOf(*path, facts.device, containingFolder(posixPath));
    if (row->isExpandable_) row->entryCount_ = countEntries(posixPath, folder);
    return row;
}

PathListItem::Row PathListItem::unbuiltCopy() const {
    Row copy(new PathListItem(*this));
    copy->children_.clear();
    copy->childrenRequested_ = false;
    return copy;
}

PathListItem::Row PathListItem::builtChild(int64_t index) const {
    if (index < 0 || index >= int64_t(children_.size())) return nullptr;
    return children_[size_t(index)];
}

void PathListItem::appendChildren(std::vector<Row> rows) {
    children_.insert(children_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

void PathListItem::replaceChild(size_t index, Row row) {
    if (index < children_.size()) children_[index] = std::move(row);
}

}  // namespace tavrin::list
