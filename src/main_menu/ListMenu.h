#pragma once

#include <QObject>
#include <QSize>

#include <functional>
#include <memory>

#include "app/FolderMenu.h"
#include "app/GlobalState.h"
#include "store/Store.h"

class QAction;
class QMenu;
class QWidget;

namespace tavrin {

// The List menu and its quick-access folder menu ("vantle"): opens a new list window, adds items
// to or removes the selection from the list window that is the key window, and rebuilds the
// folder menu from what is mounted and installed every time it opens. Qt has no menu
// validation, so the enabled states are set as the List menu is about to show and whenever the
// active window changes, which keeps the items' shortcuts in step too.
class ListMenu : public QObject {
    Q_OBJECT
public:
    struct Items {
        QMenu* listMenu;
        QMenu* folderMenu;
        QAction* newList;
        QAction* addToList;
        QAction* removeFromList;
    };

    static constexpr QSize menuIconSize{16, 16};

    // A null store means the application's global store; no key-window function means the
    // application's active window.
    ListMenu(const Items& items, QObject* parent, Store<GlobalState>* store = nullptr,
             std::shared_ptr<const FolderMenuPlatform> platform = nullptr,
             std::function<QWidget*()> keyWindow = {});

    // Whether the item is enabled now; also sets it so.
    bool validateMenuItem(QAction* item) const;
    void validateListMenu() const;

    void newListWindow();
    void addToFrontWindow();
    void removeFromFrontWindow();
    // Rebuilds the folder menu from the system as it is now.
    void menuWillOpen();

private:
    QObject* keyListWindow() const;
    void addEntries(QMenu* menu, const std::vector<FolderMenuEntry>& entries);
    void vantleItemSelected(const FolderMenuEntry::Object& object, const QString& title);

    Items items_;
    Store<GlobalState>* store_;
    std::shared_ptr<const FolderMenuPlatform> platform_;
    std::function<QWidget*()> keyWindow_;
};

}  // namespace tavrin
