/*
 * Runs the window around its panes and sends Save and Use Defaults to whichever is active.
 * `activePane_` is the state they share: set at load, then updated by `tabSelected` on each tab
 * change. The section pop-up does not touch it directly; it switches the tab, and the tab's signal
 * does the rest. The constructor ends by announcing the window open, and `closeEvent` announces it
 * closed.
 */
#include "preferences_window/ui/PreferencesController.h"

#include <QCloseEvent>

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "controls/InterfaceFile.h"
#include "main_menu/MainMenu.h"
#include "platform/Alerts.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "preferences_window/ui/AdvancedPreferenceController.h"
#include "preferences_window/ui/DropKeysPreferenceController.h"
#include "preferences_window/ui/GeneralPreferenceController.h"
#include "ui_PreferencesController.h"

namespace tavrin::preferences {

// A null store selects the shared one, so `globalStore_` is never null afterwards.
PreferencesController::PreferencesController(Store<GlobalState>* globalStore)
    : ui_(std::make_unique<Ui::PreferencesController>()),
      globalStore_(globalStore != nullptr ? globalStore : &GlobalStore::shared()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    setMenuBar(MainMenu::create(this));
    connectActions();
    windowDidLoad();
}

PreferencesController::~PreferencesController() = default;

GeneralPreferenceController* PreferencesController::general() const { return ui_->general; }
DropKeysPreferenceController* PreferencesController::dropKeys() const { return ui_->dropKeys; }
AdvancedPreferenceController* PreferencesController::advanced() const { return ui_->advanced; }

std::array<std::pair<QWidget*, PreferencesPane*>, 3> PreferencesController::panes() const {
    return {{
        {ui_->generalTab, ui_->general},
        {ui_->dropKeysTab, ui_->dropKeys},
        {ui_->advancedTab, ui_->advanced},
    }};
}

void PreferencesController::connectActions() {
    connect(ui_->saveButton, &QAbstractButton::clicked, this, &PreferencesController::saveChanges);
    connect(ui_->useDefaultsButton, &QAbstractButton::clicked, this, &PreferencesController::useDefaults);
    // `activated` reports only the user's own choices, so when `tabSelected` sets the pop-up's
    // index it does not come back here.
    connect(ui_->sectionPopup, &QComboBox::activated, this, &PreferencesController::sectionSelected);
    // Also reported when the section pop-up selects a tab.
    connect(ui_->tabContainer, &QTabWidget::currentChanged, this, &PreferencesController::tabSelected);
}

void PreferencesController::windowDidLoad() {
    setWindowTitle(Localizable::text("Preferences"));
    ui_->tabContainer->setCurrentWidget(ui_->generalTab);
    // Set directly because `currentChanged` is not emitted if the form already opens on this tab.
    activePane_ = ui_->general;
    // Comes last, so whoever reacts to the announcement finds the tab and active pane already set.
    globalStore_->dispatch(ApplicationEvents::windowOpened(this));
}

void PreferencesController::tabSelected(int index) {
    // The result is null for an index without a page, such as -1; nothing then matches and the
    // active pane stays.
    QWidget* page = ui_->tabContainer->widget(index);
    for (const auto& [tab, pane] : panes()) {
        if (tab != page) continue;
        activePane_ = pane;
        // The pop-up names the section shown, however it was chosen.
        ui_->sectionPopup->setCurrentIndex(index);
        return;
    }
}

void PreferencesController::sectionSelected() {
    const int index = ui_->sectionPopup->currentIndex();
    // The pop-up's index is used as the tab's index, so both must list the sections in the same
    // order. With nothing selected the index is -1 and is ignored.
    if (index >= 0 && index < ui_->tabContainer->count()) ui_->tabContainer->setCurrentIndex(index);
}

void PreferencesController::useDefaults() {
    if (activePane_ != nullptr) activePane_->applyDefaults();
}

void PreferencesController::saveChanges() {
    if (activePane_ == nullptr) return;
    // An error code tests true only when it holds an error, so success skips this block and goes
    // on to close the window.
    if (const std::error_code error = activePane_->save()) {
        LOG_ERROR("failed to save setting. pane=" + activePane_->name() +
                  " error=" + QString::fromStdString(error.message()));
        AlertRequest alert;
        alert.style = AlertRequest::Style::critical;
        alert.message = QStringLiteral("Failed to save preferences");
        alert.buttons = {QStringLiteral("OK")};
        Alerts::shared()->run(alert);
        // The window stays open after a failure, with the pane's controls as the user left them.
        return;
    }
    close();
}

void PreferencesController::closeEvent(QCloseEvent* event) {
    // The base class goes first because the event's accepted state is read next: a refused close
    // leaves the window open and must not be announced.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted() || closed_) return;
    // Set before dispatching, so that another close event arriving during the dispatch does not
    // announce the closing twice.
    closed_ = true;
    globalStore_->dispatch(ApplicationEvents::windowClosed(this));
}

}  // namespace tavrin::preferences
