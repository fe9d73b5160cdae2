#include "info_window/ui/InfoWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>

#include <algorithm>

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/BasicInfoController.h"
#include "info_window/ui/ButtonBarController.h"
#include "info_window/ui/FinderAttributesController.h"
#include "info_window/ui/FlagAttributesController.h"
#include "info_window/ui/InfoWindowToolbarController.h"
#include "info_window/ui/PermissionsController.h"
#include "info_window/ui/ShownItemNotice.h"
#include "main_menu/MainMenu.h"
#include "platform/Log.h"
#include "store/StoreMiddleware.h"
#include "ui_InfoWindow.h"
#include "utilities/Dispatch.h"

namespace tavrin::info {

namespace {

// Tells the button bar how each apply ended, as the store reduces the accept command's result:
// Save and Close closes the window only after a success. Told after the reduction, never inside it.
struct ApplyOutcomes : StoreMiddleware<InfoWindowState> {
    // Turns null when the bar is destroyed, so an apply that ends late finds no bar to tell and
    // not a dangling pointer.
    QPointer<ButtonBarController> buttons;

    explicit ApplyOutcomes(ButtonBarController* buttons) : buttons(buttons) {}

    void process(const StoreEvent& event, const InfoWindowState&) override {
        std::optional<std::optional<QString>> outcome;
        QStringList notices;
        if (const auto* applied = event.as<ChangesApplied>()) {
            outcome.emplace(std::nullopt);
            notices = applied->notices;
        }
        if (const auto* failed = event.as<ChangesFailed>()) {
            outcome.emplace(failed->failure ? failed->failure->message()
                                            : QString::fromStdString(failed->error.message()));
        }
        if (!outcome || !buttons) return;
        QMetaObject::invokeMethod(
            buttons.data(),
            [buttons = buttons, failure = *outcome, notices] { if (buttons) buttons->applyEnded(failure, notices); },
            Qt::QueuedConnection);
    }
};

}  // namespace

InfoWindow::InfoWindow(Store<GlobalState>* globalStore, ShownItemLoader::Reader reader)
    : ui_(std::make_unique<Ui::InfoWindow>()),
      globalStore_(globalStore != nullptr ? globalStore : &GlobalStore::shared()) {
    // The panes wake their own self-localising controls as they are made by the form.
    ui_->setupUi(this);
    setMenuBar(MainMenu::create(this));
    fitOnScreen();
    store_ = std::make_unique<Store<InfoWindowState>>(
        InfoWindowState{}, Store<InfoWindowState>::Middlewares{std::make_shared<ApplyOutcomes>(ui_->buttons)});
    loader_ = new ShownItemLoader(this, std::move(reader));
    windowDidLoad();
}

// Members go before the base class, and the base class deletes the child widgets, so the store is
// already gone when the panes are destroyed: a pane's destructor must not use its store.
InfoWindow::~InfoWindow() = default;

BasicInfoController* InfoWindow::basic() const { return ui_->basic; }
ButtonBarController* InfoWindow::buttons() const { return ui_->buttons; }
FlagAttributesController* InfoWindow::flags() const { return ui_->flags; }
FinderAttributesController* InfoWindow::finder() const { return ui_->finder; }
InfoWindowToolbarController* InfoWindow::toolbar() const { return ui_->toolbar; }
PermissionsController* InfoWindow::permissions() const { return ui_->permissions; }

void InfoWindow::windowDidLoad() {
    LOG_VERBOSE("info window did load");
    globalStore_->dispatch(ApplicationEvents::windowOpened(this));

    ui_->basic->setWindow(this);
    ui_->basic->setStore(store_.get());
    ui_->basic->setGlobalStore(globalStore_);
    store_->subscribe(static_cast<StoreSubscriber<InfoWindowState>*>(ui_->basic), this);
    ui_->buttons->setStore(store_.get());
    ui_->buttons->setWindow(this);
    store_->subscribe(ui_->buttons, this);
    ui_->flags->setStore(store_.get());
    ui_->finder->setStore(store_.get());
    ui_->toolbar->setStore(store_.get());
    ui_->toolbar->setGlobalStore(globalStore_);
    ui_->permissions->setStore(store_.get());
    ui_->permissions->windowDidLoad();
    // The other panes draw what the shown item holds, read for each state off the main thread.
    for (ShownItemSubscriber* pane : std::initializer_list<ShownItemSubscriber*>{
             ui_->basic, ui_->flags, ui_->finder, ui_->toolbar, ui_->permissions}) {
        loader_->add(pane);
    }
    notice_ = std::make_unique<ShownItemNotice>(
        ui_->noticeLabel, std::vector<QWidget*>{ui_->basic, ui_->finder, ui_->flags, ui_->permissions});
    loader_->add(notice_.get());
    store_->subscribe(loader_, this);
}

// The panes scroll, so the window may be as small as its screen: it opens no larger than the
// screen's free area, whatever the scale, and the button bar below the panes stays in reach.
void InfoWindow::fitOnScreen() {
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) return;
    // Room for the title bar and frame a window manager adds.
    const QSize room = shown->availableGeometry().size() - QSize(0, 40);
    // As tall as the panes are where the screen allows, so that nothing scrolls on a large one.
    const int natural = sizeHint().height() + ui_->panes->sizeHint().height() - ui_->panesScrollArea->sizeHint().height();
    resize(QSize(width(), std::max(height(), natural)).boundedTo(room));
}

// Coming back to the window reads the shown item again: what another program did meanwhile (the
// item deleted, its dates changed) is shown before the user edits.
void InfoWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && store_) store_->dispatch(InterfaceInvalidated());
}

void InfoWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // A refused close leaves the window open, so it is not announced.
    if (event->isAccepted()) windowWillClose();
}

void InfoWindow::windowWillClose() { globalStore_->dispatch(ApplicationEvents::windowClosed(this)); }

}  // namespace tavrin::info
