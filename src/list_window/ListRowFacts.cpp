#include "list_window/ListRowFacts.h"

#include <sys/sysmacros.h>

#include "platform/ExtendedAttributes.h"
#include "platform/ExtendedAttributesOfEntries.h"
#include "platform/FileStatus.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "files/ItemAttributes.h"

namespace tavrin::list {

using Follow = FileStatus::Follow;

namespace {

// Where the volume of the item on `device` keeps the Mac's attributes. Rows come by the thousand
// from one folder, so the device met last is remembered by the thread that builds them; another
// device is asked of the extended-attribute layer, which decides once per mount.
ExtendedAttributes::VolumeKind volumeKind(const ParentFolder::Entry& entry, uint64_t device) {
    thread_local std::optional<std::pair<uint64_t, ExtendedAttributes::VolumeKind>> last;
    if (!last || last->first != device) {
        const auto volume = ExtendedAttributes::volumeAt(entry.folder, entry.name);
        if (!volume) return ExtendedAttributes::VolumeKind::userNames;
        last = std::pair(device, volume->kind);
    }
    return last->second;
}

}  // namespace

ListRowFacts ListRowFacts::fromViews(const Path& path) {
    ListRowFacts facts;
    const auto view = path.fileSystem()->basicAttributes(path);
    // Set before the view is checked, so a folder whose view cannot be had is still marked as one.
    facts.isFolder = FileSystems::defaultFileSystem()->isDirectory(path);
    if (!view) return facts;
    facts.datesRead = true;
    facts.creationDate = view->creationDate();
    facts.lastModifiedDate = view->lastModifiedDate();
    if (!facts.isFolder) facts.byteCount = view->totalSize().actual;
    return facts;
}

ListRowFacts ListRowFacts::fromStatus(std::string_view posixPath, ParentFolder& folder) {
    static const ExtendedAttributes::AttributeOfEntries fork(ExtendedAttributes::resourceFork);
    ListRowFacts facts;
    const ParentFolder::Entry entry = folder.entryOf(posixPath);
    const auto own = FileStatus::of(entry.folder, entry.name, Follow::noFinalLink);
    if (!own) return facts;
    if (const struct stat* found = folder.folderStatus(); found && entry.folder != AT_FDCWD) {
        const auto item = uint64_t(makedev(unsigned(own->device >> 32), unsigned(own->device & 0xffffffffu)));
        facts.identity = ItemIdentity{item, own->inode, uint64_t(found->st_dev), uint64_t(found->st_ino)};
    }
    // A link's view exists while its target does, and describes the link itself.
    const auto followed = own->isSymbolicLink() ? FileStatus::of(entry.folder, entry.name, Follow::finalLink) : own;
    if (!followed) return facts;
    facts.device = followed->device;
    facts.isFolder = followed->isDirectory();
    facts.isLink = own->isSymbolicLink();
    if (facts.isFolder) facts.folder = std::pair(followed->device, followed->inode);
    facts.datesRead = true;
    if (own->birthTime) facts.creationDate = ItemAttributes::date(*own->birthTime);
    facts.lastModifiedDate = ItemAttributes::date(own->modificationTime);
    if (own->isRegularFile()) {
        const ssize_t forkSize = fork.read(volumeKind(entry, own->device), entry.folder, entry.name, nullptr, 0);
        facts.byteCount = int64_t(own->size) + (forkSize > 0 ? int64_t(forkSize) : 0);
    }
    return facts;
}

}  // namespace tavrin::list
