#include "list_window/ListRowFacts.h"

#include <sys/sysmacros.h>

#include "platform/AttributeAt.h"
#include "platform/ExtendedAttributes.h"
#include "platform/FileStatus.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/FileSystems.h"
#include "files/ItemAttributes.h"

namespace tavrin::list {

using Follow = FileStatus::Follow;

ListRowFacts ListRowFacts::fromViews(const Path& path) {
    ListRowFacts facts;
    const auto view = path.fileSystem()->basicAttributes(path);
    facts.isFolder = FileSystems::defaultFileSystem()->isDirectory(path);
    if (!view) return facts;
    facts.datesRead = true;
    facts.creationDate = view->creationDate();
    facts.lastModifiedDate = view->lastModifiedDate();
    if (!facts.isFolder) facts.byteCount = view->totalSize().actual;
    return facts;
}

ListRowFacts ListRowFacts::fromStatus(const std::string& posixPath, ParentFolder& folder) {
    static const std::string forkName = ExtendedAttributes::linuxName(ExtendedAttributes::resourceFork);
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
        const ssize_t fork = getAttributeAt(entry.folder, entry.name, forkName.c_str(), nullptr, 0);
        facts.byteCount = int64_t(own->size) + (fork > 0 ? int64_t(fork) : 0);
    }
    return facts;
}

}  // namespace tavrin::list
