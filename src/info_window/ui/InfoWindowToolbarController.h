#pragma once

#include <QPointer>
#include <QToolBar>

#include <optional>

#include "app/GlobalState.h"
#include "info_window/InfoWindowState.h"
#include "info_window/ui/ShownItemLoader.h"
#include "store/Store.h"

class QMenu;

namespace tavrin::info {

// The info window's toolbar: reveal, open, the file manager's properties, copy, move to the Trash,
// move and rename, all acting on the shown item; the copy-attribute menu, which puts one of the
// item's attributes on the clipboard as text; and the open-in-list menu. Its items are made here
// (uic makes no self-localising items); the menus' items carry their tags as the property "tag".
class InfoWindowToolbarController : public QToolBar, public ShownItemSubscriber {
    Q_OBJECT

public:
    // The open-in-list menu's tags.
    enum OpenInList {
        shownItem = 0,
        folderContents = 1,
        allItems = 2
    };

    explicit InfoWindowToolbarController(QWidget* parent = nullptr);

    void setStore(Store<InfoWindowState>* store) { store_ = store; }
    // Where the rename sheet announces itself; null is the application's store.
    void setGlobalStore(Store<GlobalState>* store) { globalStore_ = store; }

    QMenu* copyAttributeMenu() const { return copyAttributeMenu_; }
    QMenu* openInListMenu() const { return openInListMenu_; }

    // Enables the copy-attribute menu's items for the shown item.
    void update(const InfoWindowState& state, const ShownItem& item) override;

    // The open-in-list menu's items for the shown item, as the menu is about to open.
    void updateOpenInListMenu();

private:
    void addItems();
    void revealItemInFinder();
    void openFile();
    void showFinderInfo();
    void copyFile();
    void recycleItem();
    void moveFile();
    void renameItems();
    void copyAttribute(int tag);
    void openFilesInListView(int tag);
    void setAttributeEnabled(int tag, bool enabled);

    Store<InfoWindowState>* store_ = nullptr;
    Store<GlobalState>* globalStore_ = nullptr;
    QMenu* copyAttributeMenu_;
    QMenu* openInListMenu_;
    std::optional<InfoWindowState> state_;
    std::optional<ShownItem> item_;
};

}  // namespace tavrin::info
