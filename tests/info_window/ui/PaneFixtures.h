/*
 * Supplies tests with items that need no disk and with short ways to find and read widgets.
 * StubItems makes a ShownItem and showing() puts its path into a window state, which together are
 * what a toolbar or pane is updated from; child(), shown() and itemTitles() then read the result.
 */
#pragma once

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "info_window/InfoWindowState.h"
#include "info_window/ui/ShownItem.h"
#include "support/StubFileSystem.h"

namespace tavrin::info {

// What the pane tests draw: items on a file system of stub views, read as the window would read
// them, so that the panes are tested without the disk.
inline const QDateTime createdOnDisk = QDateTime::fromMSecsSinceEpoch(1'600'000'000'000, Qt::UTC);
inline const QDateTime modifiedOnDisk = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
inline const QDateTime accessedOnDisk = QDateTime::fromMSecsSinceEpoch(1'710'000'000'000, Qt::UTC);

struct StubItems {
    std::shared_ptr<StubFileSystem> fileSystem = std::make_shared<StubFileSystem>();

    // The stub views set here and the ShownItem built by file() state the same dates, owner and
    // group separately, so a change to one needs the same change in the other.
    StubItems() {
        fileSystem->basic = std::make_shared<StubBasicView>();
        fileSystem->basic->creation = createdOnDisk;
        fileSystem->basic->modified = modifiedOnDisk;
        fileSystem->basic->accessed = accessedOnDisk;
        fileSystem->finder = std::make_shared<StubFinderView>();
        fileSystem->posix = std::make_shared<StubPosixView>();
        fileSystem->posix->ownerName = QStringLiteral("ann");
        fileSystem->posix->groupName = QStringLiteral("staff");
    }

    Path path(const QString& posixPath) { return fileSystem->path(posixPath); }

    // A plain file as the stub views describe it, in /Users/x on the volume "Disk".
    ShownItem file(const QString& posixPath) {
        ShownItem item(path(posixPath));
        item.volume = QStringLiteral("Disk");
        item.parentFolder = QStringLiteral("/Users/x");
        item.basic = ShownItem::Basic{createdOnDisk, modifiedOnDisk, accessedOnDisk, false, false};
        item.finder = ShownItem::Finder{};
        item.finder->kind = QStringLiteral("Plain text");
        item.finder->dataSize = FileSize{12, 4096};
        item.posix = ShownItem::Posix{QStringLiteral("ann"), QStringLiteral("staff"), FilePermissions(0640)};
        // The lists hold the item's own "ann" and "staff" in second place, so a control left on
        // its first entry can be told from one set to the item.
        item.users = QStringList{"root", "ann", "bob"};
        item.groups = QStringList{"wheel", "staff", "admin"};
        return item;
    }
};

inline InfoWindowState showing(const std::vector<Path>& paths, int displayed = 0) {
    InfoWindowState state;
    state.paths = paths;
    state.displayed = displayed;
    return state;
}

// A miss is recorded as a failure and null is still returned: gtest's ASSERT macros need a
// function returning void, so this uses EXPECT.
template <typename T>
T* child(QWidget* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Asks isHidden() and not isVisible(): a child of a window that was never shown is not visible,
// yet it counts as hidden only if it was hidden itself.
inline bool shown(QWidget* root, const char* name) { return !child<QWidget>(root, name)->isHidden(); }

inline QStringList itemTitles(const QComboBox* popup) {
    QStringList titles;
    for (int i = 0; i < popup->count(); ++i) titles << popup->itemText(i);
    return titles;
}

}  // namespace tavrin::info
