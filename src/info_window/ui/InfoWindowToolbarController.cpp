/*
 * Builds the toolbar with its two menus and turns each choice into a command performed on the
 * window's store. The constructor makes the menus first, since addItems hangs them on their
 * buttons and connects their entries. Entries are told apart by a numeric tag: makeMenu sets it as
 * a property, a click reads it back, and the same number is used to switch entries on and off. The
 * last state and item are kept by update, and the Open in List menu is refreshed from them when it
 * opens.
 */
#include "info_window/ui/InfoWindowToolbarController.h"

#include <QIcon>
#include <QMenu>
#include <QToolButton>

#include "app/GlobalCommands.h"
#include "controls/LocalizableMenuItem.h"
#include "controls/LocalizableToolBarItem.h"
#include "files/FileSystem.h"
#include "info_window/ui/CopyAttribute.h"
#include "info_window/ui/RenameItems.h"
#include "utilities/Dispatch.h"
#include "controls/Outlets.h"

namespace tavrin::info {

namespace {

using Commands = GlobalCommands<InfoWindowState>;

// The tag must be unique within one menu: both the click handlers and the code that enables
// entries go by it, not by the title.
struct MenuItem {
    int tag;
    const char* title;
};

// The copy-attribute menu, by the tags that name the attribute each item copies.
constexpr MenuItem copyableAttributes[] = {
    {0, "Kind"},
    {1, "Short Version"},
    {2, "Long Version"},
    {3, "Size"},
    {4, "Fork Sizes"},
    {5, "Created Date"},
    {6, "Modified Date"},
    {7, "Accessed Date"},
    {8, "Backup Date"},
    {9, "File Type"},
    {10, "Creator"},
    {11, "Path"},
    {12, "HFS Path"},
    {13, "Parent Folder"},
    {14, "HFS Parent Folder"},
};

constexpr MenuItem openInListItems[] = {
    {InfoWindowToolbarController::shownItem, "This Item"},
    {InfoWindowToolbarController::folderContents, "Folder Contents"},
    {InfoWindowToolbarController::allItems, "All Items"},
};

// What no folder has: versions, fork sizes, a backup date, type and creator codes.
constexpr int notOfFolders[] = {1, 2, 4, 8, 9, 10};

// The parent owns the item, but addItems must still add it to the bar. A theme without the named
// icon gives an empty one, leaving the label.
LocalizableToolBarItem* makeItem(QObject* parent, const char* name, const char* label, const char* toolTip,
                                 const char* icon) {
    auto* item = new LocalizableToolBarItem(parent);
    item->setObjectName(QString::fromLatin1(name));
    item->setLabel(QString::fromUtf8(label));
    item->setItemToolTip(QString::fromUtf8(toolTip));
    item->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    item->awakeFromInterfaceFile();
    return item;
}

// The menu belongs to the parent and each entry to the menu. For example, "Size" gets the tag 3,
// and a click on it reaches copyAttribute as 3.
QMenu* makeMenu(QWidget* parent, const char* name, const QString& title, const MenuItem* items, size_t count) {
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(QString::fromLatin1(name));
    for (size_t i = 0; i < count; ++i) {
        auto* item = new LocalizableMenuItem(QString::fromUtf8(items[i].title), menu);
        item->setProperty("tag", items[i].tag);
        item->awakeFromInterfaceFile();
        menu->addAction(item);
    }
    return menu;
}

}  // namespace

InfoWindowToolbarController::InfoWindowToolbarController(QWidget* parent)
    : QToolBar(parent),
      copyAttributeMenu_(makeMenu(this, "copyAttributeMenu", tr("Copy Attribute"), copyableAttributes,
                                  std::size(copyableAttributes))),
      openInListMenu_(makeMenu(this, "openInListMenu", tr("Open in List"), openInListItems, std::size(openInListItems))) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addItems();
    // The button Qt adds for the items a narrow window cannot show.
    if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        // Found by the object name Qt uses internally; if no child has that name, the lookup gives
        // null and nothing is renamed.
        more->setAccessibleName(tr("More toolbar items"));
    }
}

void InfoWindowToolbarController::addItems() {
    using Action = void (InfoWindowToolbarController::*)();
    const struct {
        const char* name;
        const char* label;
        const char* toolTip;
        const char* icon;
        Action action;
    } items[] = {
        {"revealItemInFinder", "Reveal", "Show the item in the file manager", "system-file-manager",
         &InfoWindowToolbarController::revealItemInFinder},
        {"openFile", "Open", "Open the item", "document-open", &InfoWindowToolbarController::openFile},
        {"showFinderInfo", "Properties", "Show the file manager's properties of the item", "document-properties",
         &InfoWindowToolbarController::showFinderInfo},
        {"copyFile", "Copy", "Copy the item to a folder", "edit-copy", &InfoWindowToolbarController::copyFile},
        {"moveFile", "Move", "Move the item to a folder", "go-jump", &InfoWindowToolbarController::moveFile},
        {"recycleItem", "Trash", "Move the item to the Trash", "user-trash", &InfoWindowToolbarController::recycleItem},
        {"renameItems", "Rename", "Rename the item by a rule", "edit-rename", &InfoWindowToolbarController::renameItems},
    };
    for (const auto& entry : items) {
        LocalizableToolBarItem* item = makeItem(this, entry.name, entry.label, entry.toolTip, entry.icon);
        connect(item, &QAction::triggered, this, entry.action);
        addAction(item);
    }
    const struct {
        QMenu* menu;
        const char* name;
        const char* label;
        const char* toolTip;
        const char* icon;
    } menus[] = {
        {copyAttributeMenu_, "copyAttribute", "Copy Attribute", "Copy an attribute of the item as text", "edit-paste"},
        {openInListMenu_, "openFilesInListView", "Open in List", "Open items in a list window", "view-list-details"},
    };
    for (const auto& entry : menus) {
        LocalizableToolBarItem* item = makeItem(this, entry.name, entry.label, entry.toolTip, entry.icon);
        item->setMenu(entry.menu);
        addAction(item);
        // The button exists only once addAction has put the item on the bar, so this comes after
        // it. InstantPopup opens the menu at a press of the button, without triggering the action.
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(item))) {
            button->setPopupMode(QToolButton::InstantPopup);
            button->setAccessibleName(item->label());
        }
    }
    for (QAction* item : copyAttributeMenu_->actions()) {
        // An entry without a tag gives -1, which equals none of the tags 0 to 14 in the table.
        connect(item, &QAction::triggered, this, [this, item] { copyAttribute(Outlets::tag(item).value_or(-1)); });
    }
    for (QAction* item : openInListMenu_->actions()) {
        connect(item, &QAction::triggered, this, [this, item] { openFilesInListView(Outlets::tag(item).value_or(-1)); });
    }
    // These entries depend on the last state and item, so they are worked out as the menu opens
    // and not on each update.
    connect(openInListMenu_, &QMenu::aboutToShow, this, &InfoWindowToolbarController::updateOpenInListMenu);
}

void InfoWindowToolbarController::update(const InfoWindowState& state, const ShownItem& item) {
    state_ = state;
    item_ = item;
    if (!state.displayedPath()) return;
    if (item.isDirectory) {
        // Other attributes are left alone. The code below for files sets these same six tags
        // again, so a file shown after a folder gets its own settings; a tag added to notOfFolders
        // must be set there as well.
        for (int tag : notOfFolders) setAttributeEnabled(tag, false);
        return;
    }
    setAttributeEnabled(4, true);
    // Both version entries need at least one version resource: with a count of 0, or no Finder
    // details, tags 1 and 2 go off.
    const bool versions = item.finder && item.finder->versionResources > 0;
    setAttributeEnabled(1, versions);
    setAttributeEnabled(2, versions);
    setAttributeEnabled(8, item.finder && item.finder->lastBackupDate.has_value());
    setAttributeEnabled(9, true);
    setAttributeEnabled(10, true);
}

void InfoWindowToolbarController::setAttributeEnabled(int tag, bool enabled) {
    for (QAction* item : copyAttributeMenu_->actions()) {
        if (Outlets::tag(item) == tag) item->setEnabled(enabled);
    }
}

void InfoWindowToolbarController::updateOpenInListMenu() {
    for (QAction* item : openInListMenu_->actions()) {
        if (item->isSeparator()) continue;
        const std::optional<int> tag = Outlets::tag(item);
        // Before the first update item_ and state_ are empty, and both entries go off. After it,
        // All Items is off with 1 path and on with 2.
        if (tag == folderContents) item->setEnabled(item_ && item_->type == FileType::directory);
        if (tag == allItems) item->setEnabled(state_ && state_->paths.size() > 1);
    }
}

void InfoWindowToolbarController::revealItemInFinder() {
    if (store_ != nullptr) store_->perform(Commands::reveal());
}

void InfoWindowToolbarController::openFile() {
    if (store_ != nullptr) store_->perform(Commands::open());
}

void InfoWindowToolbarController::showFinderInfo() {
    if (store_ != nullptr) store_->perform(Commands::finderInfo());
}

void InfoWindowToolbarController::copyFile() {
    if (store_ != nullptr) store_->perform(Commands::copy());
}

void InfoWindowToolbarController::recycleItem() {
    if (store_ != nullptr) store_->perform(Commands::trash());
}

void InfoWindowToolbarController::moveFile() {
    if (store_ != nullptr) store_->perform(Commands::move());
}

void InfoWindowToolbarController::renameItems() {
    if (store_ != nullptr) store_->perform(RenameItems(window(), globalStore_));
}

void InfoWindowToolbarController::copyAttribute(int tag) {
    const std::optional<CopyableAttribute> attribute = copyableAttributeFromRaw(tag);
    // A number that converts to no attribute performs nothing.
    if (store_ != nullptr && attribute) store_->perform(CopyAttribute(*attribute));
}

void InfoWindowToolbarController::openFilesInListView(int tag) {
    if (store_ == nullptr) return;
    // A copy, so that the paths handed to the command do not depend on a state the store may
    // replace meanwhile.
    const InfoWindowState state = store_->state();
    if (tag == allItems) {
        store_->perform(Commands::list(state.paths));
        return;
    }
    const std::optional<Path> shown = state.displayedPath();
    if (tag != folderContents || !shown) {
        store_->perform(Commands::list());
        return;
    }
    // A folder may hold many entries: listed off the main thread, and opened only while this
    // window is still there to ask.
    QPointer<InfoWindowToolbarController> self(this);
    // The folder is copied and the toolbar held by a QPointer, which turns null if the widget is
    // destroyed meanwhile. The background job only passes the pointer on; it is tested on the main
    // thread, where widgets live and die.
    Dispatch::inBackground([self, folder = *shown] {
        std::optional<std::vector<Path>> entries;
        // For a path that is not a directory entries stays empty, and the plain list command then
        // runs in place of one with the folder's contents.
        if (folder.fileSystem()->isDirectory(folder)) entries = folder.fileSystem()->contentsOf(folder);
        Dispatch::onMain([self, entries] {
            if (!self || self->store_ == nullptr) return;
            self->store_->perform(entries ? Commands::list(*entries) : Commands::list());
        });
    });
}

}  // namespace tavrin::info
