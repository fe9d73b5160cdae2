#include "list_window/PathListItem.h"

#include <QElapsedTimer>

#include <fcntl.h>

#include "list_window/ListRowFacts.h"
#include "platform/Analytics.h"
#include "platform/DirectoryEntries.h"
#include "platform/FileDescriptor.h"
#include "platform/Log.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"

namespace tavrin::list {

namespace {

// How many entries the folder lists now ("." and ".." aside); 0 when it cannot be listed.
int64_t countEntries(const std::string& folder) {
    std::error_code error;
    const FileDescriptor descriptor = FileDescriptor::openFolderAt(AT_FDCWD, folder.c_str(), 0, error);
    if (!descriptor) return 0;
    int64_t count = 0;
    DirectoryEntries entries(16 * 1024);
    entries.forEach(descriptor.get(), [&count](const DirectoryEntry&) { ++count; });
    return count;
}

// The POSIX path of the folder that holds the item, as its text: the path up to its last "/".
QString containingFolderText(const Path& path) {
    const QString text = path.description();
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : text.left(slash);
}

}  // namespace

PathListItem::PathListItem(Path source) : source_(std::move(source)) {}

PathListItem::Row PathListItem::make(const std::optional<Path>& path) {
    VolumeNames volumes;
    return make(path, volumes);
}

PathListItem::Row PathListItem::make(const std::optional<Path>& path, VolumeNames& volumes) {
    if (!path) return nullptr;
    Row row(new PathListItem(*path));
    row->name_ = path->name();

    const ListRowFacts facts = path->fileSystem() == FileSystems::defaultFileSystem() ? ListRowFacts::fromStatus(*path)
                                                                                    : ListRowFacts::fromViews(*path);
    if (facts.datesRead) {
        row->creationDate_ = facts.creationDate;
        row->lastModifiedDate_ = facts.lastModifiedDate;
    } else {
        LOG_ERROR(QStringLiteral("failed to read date information for ") + path->description());
        Analytics::shared()->trackEvent(QStringLiteral("Failed to read dates"));
    }
    row->isExpandable_ = facts.isFolder;
    row->byteCount_ = facts.byteCount;
    row->fullPath_ = volumes.volumeOf(*path, facts.device) + containingFolderText(*path);
    if (row->isExpandable_) row->children_.resize(size_t(countEntries(path->posixPath())));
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
    Row& slot = children_[size_t(index)];
    if (slot) return slot;
    if (!listing_) listing_ = FileSystems::defaultFileSystem()->contentsOf(source_).value_or(std::vector<Path>{});
    if (index >= int64_t(listing_->size())) return nullptr;

    QElapsedTimer timer;
    timer.start();
    const Path& entry = (*listing_)[size_t(index)];
    slot = make(entry, listingVolumes_);
    // Built only for a log that keeps it: a long list makes a row for each entry.
    if (Log::writes(Log::Severity::debug)) {
        const double milliseconds = double(timer.nsecsElapsed()) / 1'000'000.0;
        LOG_DEBUG(QStringLiteral("Converting path to list item completed. path=[") + entry.description() +
                  QStringLiteral("] time=[") + QString::number(milliseconds) + QStringLiteral("ms]"));
    }
    return slot;
}

}  // namespace tavrin::list
