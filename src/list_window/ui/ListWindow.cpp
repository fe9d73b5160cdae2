/*
 * Builds one list window and turns what the user does in it into commands and events. Menu items,
 * toolbar buttons, drops and cell edits end in store_->perform(), selection and sort changes in
 * store_->dispatch(), and opening and closing go to the application-wide store. The window changes
 * no rows itself: the store's new state comes back through the data source and the updaters
 * subscribed in subscribeUpdaters(). The constructor runs setupUi(), connectActions() and
 * windowDidLoad() in that order, and the handlers rely on the data source that the last one makes.
 * The context menu is fitted to the selection at each opening.
 */
#include "list_window/ui/ListWindow.h"

#include <QCloseEvent>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <array>
#include <functional>
#include <utility>

#include "app/ApplicationEvents.h"
#include "app/GlobalCommands.h"
#include "app/GlobalStore.h"
#include "app/PathListText.h"
#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "files/FileSystems.h"
#include "list_window/AddItems.h"
#include "list_window/AncestorEntries.h"
#include "list_window/ChangeCaseFormat.h"
#include "list_window/ClearCodeCommands.h"
#include "list_window/ListWindowEvents.h"
#include "list_window/ListWindowStore.h"
#include "list_window/RemoveSelectedItems.h"
#include "list_window/SelectItemsToAdd.h"
#include "list_window/SimpleRename.h"
#include "list_window/ui/CopyNames.h"
#include "list_window/ui/ListActionsUpdater.h"
#include "list_window/ui/ListDetailsUpdater.h"
#include "list_window/ui/ListTitleUpdater.h"
#include "list_window/ui/ListWindowDataSource.h"
#include "list_window/ui/OutlineExpansion.h"
#include "list_window/ui/OutlineSelectionUpdater.h"
#include "list_window/ui/RenameItems.h"
#include "main_menu/MainMenu.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "ui_ListWindow.h"
#include "utilities/ui/OutlineSelection.h"

namespace tavrin::list {

namespace {

using Commands = GlobalCommands<ListWindowState>;

// One flag for the whole process, not one per window; it starts true and changes only through
// setInitialLoad().
bool initialLoad = true;

constexpr int menuIconSize = 16;

// The name cell's editor hands its text to the window when editing ends with a commit, instead of
// writing it into the model: the name changes only when the item has moved.
class NameCellDelegate : public QStyledItemDelegate {
public:
    using Ended = std::function<void(const QModelIndex&, const QString&)>;
    NameCellDelegate(Ended ended, QObject* parent) : QStyledItemDelegate(parent), ended_(std::move(ended)) {}

    // Qt calls this on a commit and not when the edit is cancelled, so Escape leaves the item
    // alone. The model goes unused on purpose: the cell keeps the old name until the rows
    // themselves change.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (const auto* field = qobject_cast<QLineEdit*>(editor)) ended_(index, field->text());
    }

private:
    Ended ended_;
};

// Rows keep their dates in UTC; a date cell shows the text the model gives for it, in the user's
// zone and formats.
class DateCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call fills in the text from the display role, so the replacement has to come after
    // it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = index.data(Qt::AccessibleTextRole).toString();
    }
};

// Text for the log only; an object that holds neither a path nor paths gives an empty string.
QString describe(const RepresentedObject& object) {
    if (const auto* path = std::get_if<Path>(&object)) return path->description();
    if (const auto* paths = std::get_if<std::vector<Path>>(&object)) return pathListText(*paths);
    return {};
}

}  // namespace

bool ListWindow::isInitialLoad() { return initialLoad; }

void ListWindow::setInitialLoad(bool value) { initialLoad = value; }

// A null store means the shared one. setupUi() must come first, because it creates the controls
// that the later steps use through ui_; windowDidLoad() comes last and announces the window to the
// global store.
ListWindow::ListWindow(Store<GlobalState>* globalStore)
    : QMainWindow(nullptr),
      ui_(std::make_unique<Ui::ListWindow>()),
      store_(makeListWindowStore()),
      globalStore_(globalStore != nullptr ? globalStore : &GlobalStore::shared()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    setMenuBar(MainMenu::create(this));
    ui_->actionsMenu->setTitle(Localizable::text("Actions"));
    // The toolbar's own button for the items that do not fit; Qt makes it without a name.
    if (auto* more = ui_->toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        more->setAccessibleName(tr("More Toolbar Items"));
    }
    checkTags();
    connectActions();
    windowDidLoad();
}

// Defined here because unique_ptr needs the complete Ui::ListWindow to delete it, and
// ui_ListWindow.h is included here.
ListWindow::~ListWindow() = default;

void ListWindow::windowDidLoad() {
    globalStore_->dispatch(ApplicationEvents::windowOpened(this));

    dataSource_ = new ListWindowDataSource(this);
    // The outline gets the store's present rows before any updater is subscribed.
    dataSource_->showRows(store_->state().rows);
    QTreeView* outline = ui_->outlineView;
    // Every row is one line beside an icon of one size: the outline need not ask each row shown
    // for its height on every drawing and scroll.
    outline->setUniformRowHeights(true);
    // setModel() gives the outline a new selection model, so the connection to selectionModel()
    // further down must follow it.
    outline->setModel(dataSource_);
    outline->setItemDelegateForColumn(
        ListWindowDataSource::nameColumn,
        new NameCellDelegate([this](const QModelIndex& index, const QString& text) { nameEditingDidEnd(index, text); },
                             outline));
    // One delegate serves both date columns. A view does not take ownership of its delegates, so
    // the outline is made their parent.
    auto* dates = new DateCellDelegate(outline);
    outline->setItemDelegateForColumn(ListWindowDataSource::createdColumn, dates);
    outline->setItemDelegateForColumn(ListWindowDataSource::modifiedColumn, dates);
    QHeaderView* header = outline->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 shows no arrow: no column is marked as sorted at first. Set before
    // sortIndicatorChanged is connected, so that this call does not reach the store as a sort by
    // the user.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSectionResizeMode(ListWindowDataSource::iconColumn, QHeaderView::Fixed);
    header->resizeSection(ListWindowDataSource::iconColumn, 56);
    header->resizeSection(ListWindowDataSource::nameColumn, 240);
    header->resizeSection(ListWindowDataSource::createdColumn, 150);
    header->resizeSection(ListWindowDataSource::modifiedColumn, 150);
    header->resizeSection(ListWindowDataSource::sizeColumn, 90);

    connect(outline->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListWindow::outlineViewSelectionDidChange);
    connect(dataSource_, &QAbstractItemModel::layoutChanged, this, &ListWindow::selectionMayHaveMoved);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &ListWindow::sortDescriptorsDidChange);
    new OutlineExpansion(outline, dataSource_);

    ui_->dragAndDropDestination->setDelegate(this);
    // Both start disabled here because ListActionsUpdater does not touch them while the list is
    // empty.
    ui_->moveItemsToolbarButton->setEnabled(false);
    ui_->copyItemsToolbarButton->setEnabled(false);
    subscribeUpdaters();
}

// In this order: the rows first, so that the others draw what the outline shows; the selection
// before the details, so that the first load's selection is shown at once.
void ListWindow::subscribeUpdaters() {
    QTreeView* outline = ui_->outlineView;
    store_->subscribe(dataSource_, this);
    // The store is handed plain pointers below, so this member is what keeps the updaters alive.
    updaters_ = {
        std::make_shared<ListTitleUpdater>(this, outline),
        std::make_shared<ListActionsUpdater>(outline, ListActionsUpdater::Items{ui_->actionsMenu->menuAction(),
                                                                                ui_->moveItemsToolbarButton,
                                                                                ui_->copyItemsToolbarButton}),
        std::make_shared<OutlineSelectionUpdater>(outline),
        std::make_shared<ListDetailsUpdater>(
            outline, dataSource_,
            ListDetailsUpdater::Controls{ui_->detailsTabView, ui_->selectedItemIcon, ui_->selectedItemName,
                                         ui_->selectedItemKind, ui_->selectedItemCreationDate,
                                         ui_->selectedItemModifiedDate, ui_->selectedItemSize,
                                         ui_->selectedItemSizePart2, ui_->selectedItemsCountLabel,
                                         ui_->multipleSelectionInfoButton}),
    };
    for (const auto& updater : updaters_) store_->subscribe(updater.get(), this);
}

// The tags the interface file gives the items that the code tells apart by tag.
void ListWindow::checkTags() const {
    // Keep the array's size equal to the number of entries: with fewer entries the rest would be
    // null pointers, which the loop dereferences. Tags 3, 4 and 5 must also agree with the switch
    // in onToolbarItemSelected(), and 0 with the test in renameSelectedItems().
    const std::array<std::pair<const QObject*, int>, 9> tagged{{
        {ui_->infoToolbarButton, 3},
        {ui_->openToolbarButton, 4},
        {ui_->attributesToolbarButton, 5},
        {ui_->renameItemsItem, 0},
        {ui_->contextOpenItem, int(ContextItem::open)},
        {ui_->contextInfoItem, int(ContextItem::info)},
        {ui_->contextEditNameItem, int(ContextItem::singleRowFirst)},
        {ui_->contextCopyNameItem, int(ContextItem::singleRowSecond)},
        {ui_->contextCopyNamesItem, int(ContextItem::severalRows)},
    }};
    for (const auto& [control, tag] : tagged) Outlets::checkTag(*control, tag);
}

void ListWindow::connectActions() {
    using Action = void (ListWindow::*)();
    // Holds the actions whose handlers take no argument; those that need a tag or the action
    // itself are connected by lambdas below. As with the tags, the size must match the entries.
    // Several actions may share a handler, as the three that copy names do.
    const std::array<std::pair<QAction*, Action>, 20> actions{{
        {ui_->addItemToolbarButton, &ListWindow::addItem},
        {ui_->addContentsToolbarButton, &ListWindow::addContents},
        {ui_->removeItemToolbarButton, &ListWindow::removeItem},
        {ui_->moveToTrashToolbarButton, &ListWindow::moveSelectedToTrash},
        {ui_->moveItemsToolbarButton, &ListWindow::moveSelectedItems},
        {ui_->copyItemsToolbarButton, &ListWindow::copySelectedItems},
        {ui_->editNameItem, &ListWindow::editNameOfSelectedItem},
        {ui_->copyNamesItem, &ListWindow::copyNamesOfSelectedItems},
        {ui_->upperCaseItem, &ListWindow::convertToUpperCase},
        {ui_->lowerCaseItem, &ListWindow::convertToLowerCase},
        {ui_->titleCaseItem, &ListWindow::convertToTitleCase},
        {ui_->clearCreatorItem, &ListWindow::clearCreatorField},
        {ui_->clearTypeItem, &ListWindow::clearTypeField},
        {ui_->openItem, &ListWindow::openSelectedFiles},
        {ui_->showFinderInfoItem, &ListWindow::showFinderInfo},
        {ui_->contextEditNameItem, &ListWindow::editNameOfSelectedItem},
        {ui_->contextCopyNameItem, &ListWindow::copyNamesOfSelectedItems},
        {ui_->contextCopyNamesItem, &ListWindow::copyNamesOfSelectedItems},
        {ui_->contextRemoveItem, &ListWindow::removeItem},
        {ui_->contextMoveToTrashItem, &ListWindow::moveSelectedToTrash},
    }};
    for (const auto& [item, action] : actions) connect(item, &QAction::triggered, this, action);
    for (QAction* item : {ui_->infoToolbarButton, ui_->openToolbarButton, ui_->attributesToolbarButton}) {
        // A control without a tag is passed on as -1, which the switch ignores.
        connect(item, &QAction::triggered, this, [this, item] { onToolbarItemSelected(Outlets::tag(item).value_or(-1)); });
    }
    connect(ui_->renameItemsItem, &QAction::triggered, this, [this] { renameSelectedItems(ui_->renameItemsItem); });
    connect(ui_->contextOpenItem, &QAction::triggered, this, [this] { onContextItem(ContextItem::open); });
    connect(ui_->contextInfoItem, &QAction::triggered, this, [this] { onContextItem(ContextItem::info); });
    connect(ui_->multipleSelectionInfoButton, &QAbstractButton::clicked, this, &ListWindow::openInfoWindow);

    // The menu's items keep their shortcuts while the menu is closed.
    addActions(ui_->actionsMenu->actions());
    // The cast gives null if the toolbar shows the menu's action by some other widget.
    // InstantPopup opens the menu at one press, without a separate arrow or delay.
    if (auto* button = qobject_cast<QToolButton*>(ui_->toolBar->widgetForAction(ui_->actionsMenu->menuAction()))) {
        button->setPopupMode(QToolButton::InstantPopup);
    }

    QTreeView* outline = ui_->outlineView;
    connect(outline, &QAbstractItemView::doubleClicked, this, &ListWindow::openInInfoWindowOnDoubleClick);
    // Qt emits this signal only while the outline's context menu policy is Qt::CustomContextMenu.
    connect(outline, &QWidget::customContextMenuRequested, this, &ListWindow::menuWillOpen);
}

QList<QModelIndex> ListWindow::selectedRows() const { return OutlineSelection::selectedRows(*ui_->outlineView); }

// Gives the paths of the selected items, where selectedRows() gives their model indexes.
std::vector<Path> ListWindow::selectedItems() const { return dataSource_->selectedItems(*ui_->outlineView); }

// -- Actions

void ListWindow::addItem() { store_->perform(SelectItemsToAdd()); }

void ListWindow::addContents() { store_->perform(SelectContainersToAdd()); }

void ListWindow::removeItem() { store_->perform(RemoveSelectedItems(false)); }

void ListWindow::openInfoWindow() { store_->perform(Commands::fileInfo()); }

// The toolbar's info and attributes buttons, 3 and 5, run the same command; an unknown tag does
// nothing.
void ListWindow::onToolbarItemSelected(int tag) {
    switch (tag) {
    case 3:
    case 5: store_->perform(Commands::fileInfo()); break;
    case 4: store_->perform(Commands::open()); break;
    default: break;
    }
}

// The same command as in removeItem(), told apart by its flag: true here, false there.
void ListWindow::moveSelectedToTrash() { store_->perform(RemoveSelectedItems(true)); }

void ListWindow::moveSelectedItems() { store_->perform(Commands::move()); }

void ListWindow::copySelectedItems() { store_->perform(Commands::copy()); }

void ListWindow::showFinderInfo() { store_->perform(Commands::finderInfo()); }

void ListWindow::openSelectedFiles() { store_->perform(Commands::open()); }

void ListWindow::convertToUpperCase() { store_->perform(ChangeCaseFormat(rename::CaseFormat::upper)); }

void ListWindow::convertToLowerCase() { store_->perform(ChangeCaseFormat(rename::CaseFormat::lower)); }

void ListWindow::convertToTitleCase() { store_->perform(ChangeCaseFormat(rename::CaseFormat::title)); }

void ListWindow::clearCreatorField() { store_->perform(ClearCreatorCommand()); }

void ListWindow::clearTypeField() { store_->perform(ClearTypeCommand()); }

void ListWindow::renameSelectedItems(const QAction* sender) {
    // Here a missing tag counts as 0 and is let through, unlike on the toolbar, where it becomes
    // -1. A null sender or any other tag ends the call.
    if (sender == nullptr || Outlets::tag(sender).value_or(0) != 0) return;
    store_->perform(RenameItems(this, globalStore_));
}

void ListWindow::copyNamesOfSelectedItems() { store_->perform(CopyNames()); }

void ListWindow::editNameOfSelectedItem() {
    QTreeView* outline = ui_->outlineView;
    const QModelIndex current = outline->currentIndex();
    // The current row can be unselected, for instance after a click that took it out of the
    // selection, so it is used only while selected. With rows 2 and 5 selected and 5 current, row
    // 5 is edited; with row 7 current but unselected, the first of selectedRows() is. On an empty
    // selection value(0) gives an invalid index, and nothing opens.
    QModelIndex row = current.isValid() && outline->selectionModel()->isSelected(current) ? current
                                                                                          : selectedRows().value(0);
    if (!row.isValid()) return;
    outline->edit(row.siblingAtColumn(ListWindowDataSource::nameColumn));
}

void ListWindow::openInInfoWindowOnDoubleClick(const QModelIndex& clicked) {
    const PathListItem::Row row = dataSource_->rowAt(clicked);
    if (!row) return;
    // The row under the pointer is named explicitly, so the command does not depend on what is
    // selected.
    store_->perform(Commands::fileInfo(std::vector<Path>{row->source()}));
}

void ListWindow::outlineViewSelectionDidChange() {
    LOG_VERBOSE("outline selection changed.");
    // Sends the whole new selection as paths, not the difference the signal carries.
    store_->dispatch(ListWindowSelectionChangedEvent(selectedItems()));
}

// A selected row replaced by the row of where its item went keeps its selection, and the view
// tells no change of it: the store is told when the selected items are no longer those it has.
void ListWindow::selectionMayHaveMoved() {
    std::vector<Path> items = selectedItems();
    // The model also reports layout changes that leave the selected items as they were; the
    // comparison spares the store an event then.
    if (items != store_->state().selection) store_->dispatch(ListWindowSelectionChangedEvent(std::move(items)));
}

void ListWindow::sortDescriptorsDidChange(int column, Qt::SortOrder order) {
    // A column without a sort key sends nothing. For the others the header has already moved its
    // arrow, and the order wanted goes to the store as an event.
    if (const auto key = ListWindowDataSource::sortKeyOf(column)) {
        store_->dispatch(ListSortChanged(*key, order == Qt::AscendingOrder));
    }
}

void ListWindow::nameEditingDidEnd(const QModelIndex& index, const QString& text) {
    LOG_VERBOSE("name editing ended.");
    // If the row has gone by the time editing ends, rowAt() gives null and the text is dropped.
    // Otherwise it goes on as typed, even if unchanged.
    if (const PathListItem::Row row = dataSource_->rowAt(index)) store_->perform(SimpleRename(row->source(), text));
}

void ListWindow::dropped(const QList<QUrl>& files) {
    std::vector<Path> items;
    items.reserve(size_t(files.size()));
    // Each URL becomes a path on the default file system, in the order of the drop.
    for (const QUrl& url : files) items.emplace_back(FileSystems::defaultFileSystem(), url);
    store_->perform(AddItems(std::move(items)));
}

void ListWindow::keyPressEvent(QKeyEvent* event) {
    // testFlag() lets further modifiers through, so Ctrl+Shift+W closes the window too. On macOS
    // Qt reports the Command key as ControlModifier.
    if (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier)) close();
    event->accept();
}

void ListWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The counterpart of windowOpened in windowDidLoad(); both pass this window's pointer to the
    // global store.
    globalStore_->dispatch(ApplicationEvents::windowClosed(this));
}

// -- The context menu

void ListWindow::menuWillOpen(const QPoint& position) {
    QTreeView* outline = ui_->outlineView;
    const QModelIndex clicked = outline->indexAt(position);
    // A click on an unselected row makes it the whole selection, while one inside the selection
    // keeps it. With rows 1 to 3 selected, a click on row 2 leaves a count of 3 and one on row 8
    // brings it to 1. A click below the rows has no valid index and changes nothing, so the count
    // may be 0.
    if (clicked.isValid() && !outline->selectionModel()->isRowSelected(clicked.row(), clicked.parent())) {
        outline->selectionModel()->setCurrentIndex(clicked, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    const qsizetype count = selectedRows().size();
    ui_->contextEditNameItem->setVisible(count <= 1);
    ui_->contextCopyNameItem->setVisible(count <= 1);
    ui_->contextCopyNamesItem->setVisible(count >= 2);
    // An empty selection takes the single-row form as well. The entries must be ready before
    // popup(), which shows the menu and returns at once.
    if (count < 2) setupSingleSelectionContext();
    else setupMultiSelectionContext();
    // The position is in the viewport's coordinates, as indexAt() expects, so it is mapped from
    // the viewport and not from the outline.
    ui_->contextMenu->popup(outline->viewport()->mapToGlobal(position));
}

// Gives the open and info items a submenu each, listing the entries of ancestorEntries() for the
// selected item. Both submenus are emptied before the selection is looked at, so an early return
// leaves them blank and not filled with the entries of an earlier row.
void ListWindow::setupSingleSelectionContext() {
    std::array<QMenu*, 2> submenus{};
    const std::array<QAction*, 2> items{ui_->contextOpenItem, ui_->contextInfoItem};
    for (size_t i = 0; i < items.size(); ++i) {
        // Drops the paths that setupMultiSelectionContext() may have left on the open item.
        items[i]->setData(QVariant());
        auto* submenu = items[i]->menu<QMenu*>();
        if (submenu == nullptr) {
            // setMenu() does not take ownership, so the context menu is made the submenu's parent
            // and deletes it.
            submenu = new QMenu(items[i]->text(), ui_->contextMenu);
            items[i]->setMenu(submenu);
        }
        // Deletes the submenu's own actions and their connections with them, so entries do not
        // pile up from one opening to the next.
        submenu->clear();
        submenus[i] = submenu;
    }
    const QList<QModelIndex> selected = selectedRows();
    if (selected.isEmpty()) return;
    const PathListItem::Row row = dataSource_->rowAt(selected.front());
    if (!row) return;

    QFileIconProvider icons;
    bool first = true;
    for (const AncestorEntry& entry : ancestorEntries(row->source())) {
        QIcon icon;
        // The first entry is taken for the item itself and gets the icon its row shows. Each later
        // one gets a folder icon if its path has a parent and a drive icon if it has none.
        if (first) {
            icon = dataSource_->data(selected.front().siblingAtColumn(ListWindowDataSource::iconColumn),
                                     Qt::DecorationRole)
                       .value<QIcon>();
        } else {
            icon = icons.icon(entry.path.parent() ? QFileIconProvider::Folder : QFileIconProvider::Drive);
        }
        first = false;
        // Keeps a single pixmap of at most 16 by 16, whatever sizes the source icon offers.
        icon = QIcon(icon.pixmap(menuIconSize, menuIconSize));
        // Wrapped as RepresentedObject and not as a bare Path, since that is the type
        // representedObject() asks the QVariant for.
        const QVariant object = QVariant::fromValue(RepresentedObject(entry.path));
        QAction* open = submenus[0]->addAction(icon, entry.title);
        open->setData(object);
        // The lambda may hold the action's pointer because the action is also the sender: once it
        // is deleted, the connection is gone.
        connect(open, &QAction::triggered, this, [this, open] { openAncestorInFinder(open); });
        QAction* info = submenus[1]->addAction(icon, entry.title);
        info->setData(object);
        connect(info, &QAction::triggered, this, [this, info] { openInInfoWindow(info); });
    }
}

// Takes the submenus off, so that the open and info items can be clicked themselves and reach
// onContextItem().
void ListWindow::setupMultiSelectionContext() {
    for (QAction* item : {ui_->contextOpenItem, ui_->contextInfoItem}) {
        if (auto* submenu = item->menu<QMenu*>()) {
            // Detached before it is deleted, so the item does not point to a dying menu. The cast
            // names the pointer type, which a bare nullptr would not give setMenu().
            item->setMenu(static_cast<QMenu*>(nullptr));
            submenu->deleteLater();
        }
        item->setData(QVariant());
    }
    // The open item carries the selected paths for revealInFinder(). The info item stays without
    // data, because openInfoWindow() does not read any.
    ui_->contextOpenItem->setData(QVariant::fromValue(RepresentedObject(selectedItems())));
}

// Items 3 and 4 act themselves only while they hold no submenu (several rows selected).
void ListWindow::onContextItem(ContextItem item) {
    // With several rows the open item performs Commands::reveal, whereas a submenu entry performs
    // Commands::open on its own path.
    if (item == ContextItem::open) revealInFinder(ui_->contextOpenItem);
    else if (item == ContextItem::info) openInfoWindow();
}

RepresentedObject ListWindow::representedObject(const QAction* item) {
    const QVariant data = item->data();
    // An action with no data, or data of another type, gives a default RepresentedObject.
    if (!data.canConvert<RepresentedObject>()) return {};
    return data.value<RepresentedObject>();
}

namespace {

// Performs `command` with the item or items the entry represents; warns about anything else.
template <typename Make>
void performWithRepresented(const QAction* item, const RepresentedObject& object, Store<ListWindowState>& store,
                            Make command) {
    // A single path is put in a vector of one, so `command` has one form to handle. A submenu
    // entry arrives as a Path and becomes a list of 1; the open item with 3 rows selected arrives
    // as a vector and passes on all 3.
    if (const auto* path = std::get_if<Path>(&object)) {
        store.perform(command(std::vector<Path>{*path}));
    } else if (const auto* paths = std::get_if<std::vector<Path>>(&object)) {
        store.perform(command(*paths));
    } else {
        LOG_WARNING(QStringLiteral("represented object was not a path or array of paths. menuItem=") + item->iconText() +
                    QStringLiteral(" representedObject=") + describe(object));
    }
}

}  // namespace

// Run by the entries of the open submenu, each of which carries one path.
void ListWindow::openAncestorInFinder(const QAction* item) {
    performWithRepresented(item, representedObject(item), *store_,
                           [](std::vector<Path> items) { return Commands::open(std::move(items)); });
}

void ListWindow::revealInFinder(const QAction* item) {
    performWithRepresented(item, representedObject(item), *store_,
                           [](std::vector<Path> items) { return Commands::reveal(std::move(items)); });
}

void ListWindow::openInInfoWindow(const QAction* item) {
    // Read once, so that the log line and the command speak of the same object.
    const RepresentedObject object = representedObject(item);
    LOG_INFO(QStringLiteral("opening file info. ") + describe(object));
    performWithRepresented(item, object, *store_,
                           [](std::vector<Path> items) { return Commands::fileInfo(std::move(items)); });
}

}  // namespace tavrin::list
