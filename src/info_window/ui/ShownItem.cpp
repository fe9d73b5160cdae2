/*
 * Takes one snapshot of an item: its file system gives the basic, Finder and POSIX attributes, and
 * the local account files give the user and group names. ShownItem::read fills the struct step by
 * step, with helpers copying the values out of the basic and Finder views. A view that cannot be
 * had leaves its optional part empty, and the remaining reads still run.
 */
#include "info_window/ui/ShownItem.h"

#include <QStringDecoder>

#include <algorithm>

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/Files.h"
#include "files/PosixFileAttributeView.h"
#include "files/ResourceForkOfView.h"

namespace tavrin::info {

namespace {

// A text only when the bytes are valid UTF-8: a payload of another encoding copies nothing.
std::optional<QString> utf8Text(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error instead of holding it back for a
    // later call: the lone byte C3 gives nullopt, while C3 A9 gives one character.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in the conversion to QString, so hasError() means something only after
    // this line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

ShownItem::Basic readBasic(const BasicAttributeView& view) {
    return {view.creationDate(), view.lastModifiedDate(), view.lastAccessedDate(), view.isInvisible(),
            view.isExtensionHidden()};
}

ShownItem::Finder readFinder(const std::shared_ptr<const AppleAttributeView>& view, bool plainFile) {
    ShownItem::Finder finder;
    finder.kind = view->kind();
    finder.icon = view->icon();
    // A QSet has no dependable order; the sort below gives the same order at each reading.
    const QSet<FinderTag> tags = view->tags();
    finder.tags.assign(tags.begin(), tags.end());
    std::sort(finder.tags.begin(), finder.tags.end(),
              [](const FinderTag& a, const FinderTag& b) { return a.name() < b.name(); });
    finder.typeCode = view->typeCode();
    finder.creatorCode = view->creatorCode();
    finder.isAlias = view->isAlias();
    finder.isPackage = view->isPackage();
    finder.isLocked = view->isLocked();
    finder.isNameLocked = view->isNameLocked();
    finder.isStationary = view->isStationary();
    finder.lastBackupDate = view->lastBackupDate();
    // Only a plain file's data size is shown; a folder's would walk its whole tree.
    if (plainFile) finder.dataSize = view->dataSize();
    finder.resourceSize = view->resourceSize();
    // Without a fork the defaults stand: false, 0 and no texts.
    if (auto fork = resourceFork(view)) {
        finder.hasResourceFork = true;
        finder.versionResources = int(fork->resources(QStringLiteral("vers")).size());
        finder.version = fork->version();
        const QList<QByteArray> attached = fork->resources(QStringLiteral("CEKI"));
        if (!attached.isEmpty()) finder.attachedComment = utf8Text(attached.first());
    }
    return finder;
}

}  // namespace

ShownItem ShownItem::read(const Path& item, const AccountFiles& accounts) {
    ShownItem shown(item);
    const auto& fileSystem = item.fileSystem();
    shown.exists = fileSystem->exists(item);
    shown.type = Files::type(item);
    shown.isDirectory = fileSystem->isDirectory(item);
    shown.volume = item.volume();
    // The root has no parent and falls back to itself, so "/a/b" gives "/a" and "/" gives "/".
    const Path parent = item.parent().value_or(fileSystem->rootPath());
    shown.parentFolder = QString::fromStdString(parent.posixPath());
    if (const auto basic = fileSystem->basicAttributes(item)) shown.basic = readBasic(*basic);
    // Needs shown.type, so the type has to be read before this.
    if (const auto finder = fileSystem->finderAttributes(item)) shown.finder = readFinder(finder, shown.type == FileType::regularFile);
    shown.comment = Files::comment(item);
    if (const auto posix = fileSystem->posixAttributes(item)) {
        shown.posix = Posix{posix->owner(), posix->group(), posix->permissions()};
    }
    shown.users = allUsers(accounts.users);
    shown.groups = allGroups(accounts.groups);
    return shown;
}

}  // namespace tavrin::info
