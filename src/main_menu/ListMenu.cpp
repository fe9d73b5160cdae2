/*
 * Connects the List menu's actions to the global store or to the key list window, and keeps their
 * enabled states and the folder menu current. Validation describes an action's place to
 * ListMenuValidation together with whether a list window is key. The folder menu is emptied and
 * built again at each opening, and its entries carry a property that identifies them even inside
 * submenus.
 */
#include "main_menu/ListMenu.h"

#include <QAction>
#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>

#include "app/GlobalCommands.h"
#include "app/GlobalStore.h"
#include "app/KeyListWindow.h"
#include "app/ListMenuValidation.h"
#include "main_menu/MenuCommand.h"

namespace tavrin {

namespace {

// Marks the folder menu's entries and the home submenu, so validation knows them.
constexpr char folderEntryProperty[] = "folderMenuEntry";

// A null icon passes through as it is; any other is reduced to the pixmap it gives for the menu's
// icon size.
QIcon sized(const QIcon& icon) { return icon.isNull() ? icon : QIcon(icon.pixmap(ListMenu::menuIconSize)); }

QIcon iconFor(const FolderMenuEntry& entry) {
    static const QFileIconProvider provider;
    using Icon = FolderMenuEntry::Icon;
    switch (entry.icon) {
    case Icon::none: return {};
    case Icon::folder: return sized(provider.icon(QFileIconProvider::Folder));
    // The second argument is the fallback, used when the current icon theme has no icon of that
    // name.
    case Icon::volume: return sized(QIcon::fromTheme("drive-harddisk", provider.icon(QFileIconProvider::Drive)));
    case Icon::trashFull: return sized(QIcon::fromTheme("user-trash-full", provider.icon(QFileIconProvider::Trashcan)));
    case Icon::ofItem: {
        const QIcon icon = provider.icon(QFileInfo(entry.iconPath));
        return sized(icon.isNull() ? provider.icon(QFileIconProvider::Folder) : icon);
    }
    }
    // Each case above returns, so this is reached only by a value that matches none of them.
    return {};
}

}  // namespace

ListMenu::ListMenu(const Items& items, QObject* parent, Store<GlobalState>* store,
                   std::shared_ptr<const FolderMenuPlatform> platform, std::function<QWidget*()> keyWindow)
    : QObject(parent),
      items_(items),
      store_(store ? store : &GlobalStore::shared()),
      platform_(platform ? std::move(platform) : FolderMenuPlatform::system()),
      keyWindow_(keyWindow ? std::move(keyWindow) : [] { return QApplication::activeWindow(); }) {
    connect(items_.newList, &QAction::triggered, this, &ListMenu::newListWindow);
    connect(items_.addToList, &QAction::triggered, this, &ListMenu::addToFrontWindow);
    connect(items_.removeFromList, &QAction::triggered, this, &ListMenu::removeFromFrontWindow);
    connect(items_.folderMenu, &QMenu::aboutToShow, this, &ListMenu::menuWillOpen);
    connect(items_.listMenu, &QMenu::aboutToShow, this, &ListMenu::validateListMenu);
    // The cast gives null without an application object or with one that has no GUI; validation
    // then follows only the menu's opening.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::focusWindowChanged, this, &ListMenu::validateListMenu);
    }
    // Sets the states once now, since no signal may arrive before the first shortcut is pressed.
    validateListMenu();
}

// Answers null when no window is active, when isListWindow has not been filled in, or when the
// active window is of another kind. The callback is tested before it is called, so the menu also
// works before the list window's opener is installed.
QObject* ListMenu::keyListWindow() const {
    QWidget* key = keyWindow_();
    const auto& lists = KeyListWindow::shared();
    return key != nullptr && lists.isListWindow && lists.isListWindow(key) ? key : nullptr;
}

bool ListMenu::validateMenuItem(QAction* item) const {
    ListMenuItemPlace place;
    place.title = item->text();
    // The menu an item sits in is the one of ours that lists it.
    for (QMenu* menu : {items_.listMenu, items_.folderMenu}) {
        // indexOf gives -1 for an action the menu does not list. The third action of the folder
        // menu, for example, gets that menu's objectName and index 2.
        if (const int index = static_cast<int>(menu->actions().indexOf(item)); index >= 0) {
            place.menu = menu->objectName();
            place.index = index;
        }
    }
    // An entry inside a submenu is in neither list searched above, so its property supplies the
    // menu's identifier, while its index keeps the default value.
    if (item->property(folderEntryProperty).toBool()) {
        place.menu = ListMenuValidation::vantleIdentifier;
    }
    place.inFolderMenu = place.menu == ListMenuValidation::vantleIdentifier;
    place.isOpenListItem = item->objectName() == ListMenuValidation::openListItem;
    const bool enabled = ListMenuValidation::isEnabled(place, keyListWindow() != nullptr);
    item->setEnabled(enabled);
    return enabled;
}

// Goes through the List menu's direct actions only; entries inside its submenus are not visited.
void ListMenu::validateListMenu() const {
    for (QAction* item : items_.listMenu->actions()) {
        if (!item->isSeparator()) validateMenuItem(item);
    }
}

void ListMenu::newListWindow() { store_->perform(GlobalCommands<GlobalState>::list()); }

void ListMenu::addToFrontWindow() {
    // Called without a test of its own: a window is returned only when isListWindow is filled, and
    // installListWindowOpener fills the three callbacks together.
    if (QObject* window = keyListWindow()) KeyListWindow::shared().selectItemsToAdd(window);
}

void ListMenu::removeFromFrontWindow() {
    if (QObject* window = keyListWindow()) KeyListWindow::shared().removeSelectedItems(window);
}

void ListMenu::menuWillOpen() {
    QMenu* menu = items_.folderMenu;
    // clear() leaves submenus alive, so the last opening's home submenu goes first.
    for (QMenu* submenu : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete submenu;
    // Actions that the menu owns and no other widget shows are deleted here, and their connections
    // go with them.
    menu->clear();
    addEntries(menu, FolderMenu::build(platform_));
}

// Calls itself for submenus: the entries A, separator and B, where B holds C, become an action, a
// separator and a submenu B containing the action C.
void ListMenu::addEntries(QMenu* menu, const std::vector<FolderMenuEntry>& entries) {
    for (const FolderMenuEntry& entry : entries) {
        if (entry.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* item = nullptr;
        if (!entry.hasSubmenu) {
            item = menu->addAction(iconFor(entry), entry.title);
        } else {
            // The parent must be the menu itself, since menuWillOpen deletes the old submenus by
            // looking among its direct children; deeper ones go with their parents.
            auto* submenu = new QMenu(entry.title, menu);
            submenu->setIcon(iconFor(entry));
            submenu->setAccessibleName(entry.title);
            addEntries(submenu, entry.submenu);
            item = submenu->menuAction();
            menu->addAction(item);
        }
        item->setProperty(folderEntryProperty, true);
        // The object and title are copied into the handler because the entries are a temporary of
        // menuWillOpen, gone by the time an item is chosen.
        connect(item, &QAction::triggered, this,
                [this, object = entry.object, title = entry.title] { vantleItemSelected(object, title); });
    }
}

// Without a result from itemsOf nothing is performed and no window opens; an empty list still
// counts as a result.
void ListMenu::vantleItemSelected(const FolderMenuEntry::Object& object, const QString& title) {
    if (auto items = FolderMenu::itemsOf(object, title)) store_->perform(MenuCommand::list(std::move(items)));
}

}  // namespace tavrin
