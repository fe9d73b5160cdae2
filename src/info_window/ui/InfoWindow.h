#pragma once

#include <QMainWindow>

#include <memory>
#include <vector>

#include "app/GlobalState.h"
#include "files/Path.h"
#include "info_window/InfoWindowState.h"
#include "info_window/ui/ShownItemLoader.h"
#include "store/Store.h"

namespace Ui {
class InfoWindow;
}

namespace tavrin::info {

class BasicInfoController;
class ShownItemNotice;
class ButtonBarController;
class FinderAttributesController;
class FlagAttributesController;
class InfoWindowToolbarController;
class PermissionsController;

// The window controller of one info window: it owns the window's store and its six panes, carries
// the main menu, and announces itself on the global store when it has loaded and when it closes.
// Its items arrive with `Initialized` on its store, dispatched by whoever opens it before it is
// shown. The panes draw from the state and from the shown item read off the main thread.
class InfoWindow : public QMainWindow {
    Q_OBJECT

public:
    // `globalStore` null means the application's; `reader` reads the shown item (tests give their own).
    explicit InfoWindow(
        Store<GlobalState>* globalStore = nullptr,
        ShownItemLoader::Reader reader = [](const Path& item) { return ShownItem::read(item); });
    ~InfoWindow() override;

    Store<InfoWindowState>& store() { return *store_; }

    BasicInfoController* basic() const;
    ButtonBarController* buttons() const;
    FlagAttributesController* flags() const;
    FinderAttributesController* finder() const;
    InfoWindowToolbarController* toolbar() const;
    PermissionsController* permissions() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void windowDidLoad();
    void windowWillClose();
    void fitOnScreen();

    std::unique_ptr<Ui::InfoWindow> ui_;
    Store<GlobalState>* globalStore_;
    std::unique_ptr<Store<InfoWindowState>> store_;
    ShownItemLoader* loader_;
    std::unique_ptr<ShownItemNotice> notice_;
};

}  // namespace tavrin::info
