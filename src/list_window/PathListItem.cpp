#include "list_window/PathListItem.h"

#include <QElapsedTimer>

#include <fcntl.h>

#include <algorithm>
#include <vector>

#include "list_window/ListRowFacts.h"
#include "platform/Analytics.h"
#include "platform/DirectoryEntries.h"
#include "platform/ExtendedAttributesSidecar.h"
#include "platform/FileDescriptor.h"
#include "platform/Log.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "utilities/Walkers.h"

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

// A run of child rows is built by the main thread and a few helpers together, in parts of
// neighbouring rows: each row waits on two reads of the disk.
constexpr size_t leastRowsPerPart = 16;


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
    row->byteCount_ = facts.byteCount;
    row->fullPath_ = volumes.locationOf(*path, facts.device, containingFolder(posixPath));
    if (row->isExpandable_) row->children_.resize(size_t(countEntries(posixPath, folder)));
    return row;
}

PathListItem::Row PathListItem::unbuiltCopy() const {
    Row copy(new PathListItem(*this));
    copy->children_.assign(children_.size(), nullptr);
    copy->listing_.reset();
    return copy;
}

PathListItem::Row PathListItem::builtChild(int64_t index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[size_t(index)];
}

PathListItem::Row PathListItem::child(int64_t index) {
    if (index < 0 || index >= childCount()) return nullptr;
    if (children_[size_t(index)]) return children_[size_t(index)];
    if (!listing_) listing_ = FileSystems::defaultFileSystem()->contentsOf(source_).value_or(std::vector<Path>{});
    if (index >= int64_t(listing_->size())) return nullptr;

    const size_t first = size_t(index);
    const size_t last = std::min({listing_->size(), children_.size(), first + childRun});
    size_t end = first + 1;
    while (end < last && !children_[end]) ++end;
    const size_t parts =
        std::clamp<size_t>((end - first) / leastRowsPerPart, 1, std::clamp(Walkers::usableProcessors(), 2u, 4u));
    const auto partStart = [&](size_t part) { return first + (end - first) * part / parts; };
    if (parts > 1) {
        // The first row is built first, so that every part knows its volume's name.
        buildChildren(first, first + 1, listingVolumes_);
    }
    // Each helper starts from a copy of the volumes' names made here, before any part runs.
    std::vector<VolumeNames> volumes(parts - 1, listingVolumes_);
    Walkers::inParts(unsigned(parts), [&](unsigned part) {
        buildChildren(partStart(part), partStart(part + 1), part == 0 ? listingVolumes_ : volumes[part - 1]);
    });
    return children_[first];
}

void PathListItem::buildChildren(size_t from, size_t to, VolumeNames& volumes) {
    ParentFolder folder;
    for (size_t at = from; at < to; ++at) {
        if (children_[at]) continue;
        QElapsedTimer timer;
        timer.start();
        const Path& entry = (*listing_)[at];
        children_[at] = make(entry, volumes, folder);
        // Built only for a log that keeps it: a long list makes a row for each entry.
        if (Log::writes(Log::Severity::debug)) {
            const double milliseconds = double(timer.nsecsElapsed()) / 1'000'000.0;
            LOG_DEBUG(QStringLiteral("Converting path to list item completed. path=[") + entry.description() +
                      QStringLiteral("] time=[") + QString::number(milliseconds) + QStringLiteral("ms]"));
        }
    }
}

}  // namespace tavrin::list
