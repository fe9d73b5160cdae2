#pragma once

#include <QMainWindow>

#include <memory>
#include <variant>
#include <vector>

#include "app/GlobalState.h"
#include "list_window/ListWindowState.h"
#include "list_window/ui/FileDropDelegate.h"
#include "store/Store.h"

class QAction;

namespace Ui {
class ListWindow;
}

namespace tavrin::list {

class ListWindowDataSource;

// What an entry of a list window's context menu acts on: one item, several, or nothing.
using RepresentedObject = std::variant<std::monostate, Path, std::vector<Path>>;

// The window of one list: the items a user gathered, as an outline whose folders open lazily, a
// toolbar, a details pane for the selection and a context menu. It owns the store of its
// `ListWindowState`, turns what the user does into the list commands, the application-wide
// commands performed on that store and the events it dispatches (a selection, a sort), and
// redraws through its updaters, each of which draws one part of the window from every new state.
//
// Made on the main thread; it announces itself open on the global store as it loads (the global
// state then holds it) and closed when its window closes. Items may be added to its store before
// it is shown. Its controls are reached through the form's `Ui::ListWindow` (`ui_`), so a control
// renamed or removed in ListWindow.ui fails the build.
class ListWindow : public QMainWindow, public FileDropDelegate {
    Q_OBJECT
    Q_INTERFACES(tavrin::list::FileDropDelegate)

public:
    // Null means the application's global store.
    explicit ListWindow(Store<GlobalState>* globalStore = nullptr);
    ~ListWindow() override;

    Store<ListWindowState>& store() { return *store_; }

    // Adds dropped items; called once a drop has been answered.
    void dropped(const QList<QUrl>& files) override;

    // Whether the next list window to show rows without a selection selects its first row: once
    // for the whole application, cleared by the first window that shows a selection tab.
    static bool isInitialLoad();
    static void setInitialLoad(bool initialLoad);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The context-menu items, by the tags the interface file gives them.
    enum class ContextItem {
        open = 3,
        info = 4,
        singleRowFirst = 5,
        singleRowSecond = 6,
        severalRows = 7
    };

    void windowDidLoad();
    void connectActions();
    void checkTags() const;

    void subscribeUpdaters();
    QList<QModelIndex> selectedRows() const;
    std::vector<Path> selectedItems() const;

    // The actions.
    void addItem();
    void addContents();
    void removeItem();
    void openInfoWindow();
    void onToolbarItemSelected(int tag);
    void moveSelectedToTrash();
    void moveSelectedItems();
    void copySelectedItems();
    void showFinderInfo();
    void openSelectedFiles();
    void convertToUpperCase();
    void convertToLowerCase();
    void convertToTitleCase();
    void clearCreatorField();
    void clearTypeField();
    void renameSelectedItems(const QAction* sender);
    void copyNamesOfSelectedItems();
    void editNameOfSelectedItem();
    void openInInfoWindowOnDoubleClick(const QModelIndex& clicked);
    void outlineViewSelectionDidChange();
    void selectionMayHaveMoved();
    void sortDescriptorsDidChange(int column, Qt::SortOrder order);
    void nameEditingDidEnd(const QModelIndex& index, const QString& text);

    // The context menu.
    void menuWillOpen(const QPoint& position);
    void setupSingleSelectionContext();
    void setupMultiSelectionContext();
    void openAncestorInFinder(const QAction* item);
    void revealInFinder(const QAction* item);
    void openInInfoWindow(const QAction* item);
    void onContextItem(ContextItem item);
    static RepresentedObject representedObject(const QAction* item);

    std::unique_ptr<Ui::ListWindow> ui_;
    std::unique_ptr<Store<ListWindowState>> store_;
    Store<GlobalState>* globalStore_;
    ListWindowDataSource* dataSource_ = nullptr;
    std::vector<std::shared_ptr<StoreSubscriber<ListWindowState>>> updaters_;
};

}  // namespace tavrin::list

Q_DECLARE_METATYPE(tavrin::list::RepresentedObject)
