#include "info_window/ui/ButtonBarController.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>

#include <algorithm>

#include "controls/InterfaceFile.h"
#include "info_window/AcceptChanges.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/ui/FilePickerItems.h"
#include "platform/Alerts.h"
#include "platform/Localizable.h"
#include "ui_ButtonBarController.h"

namespace tavrin::info {

ButtonBarController::ButtonBarController(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ButtonBarController>()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    for (QPushButton* button : {ui_->applyButton, ui_->revertButton, ui_->saveAndCloseButton}) button->hide();
    ui_->filePicker->hide();
    pickerItems_ = new FilePickerItems(this);
    ui_->filePicker->setModel(pickerItems_);
    if (auto* list = qobject_cast<QListView*>(ui_->filePicker->view())) list->setUniformItemSizes(true);
    ui_->applyButton->setDefault(true);
    connectActions();
}

ButtonBarController::~ButtonBarController() = default;

void ButtonBarController::connectActions() {
    connect(ui_->filePicker, &QComboBox::activated, this, &ButtonBarController::changeSelectedPath);
    connect(ui_->revertButton, &QPushButton::clicked, this, &ButtonBarController::revertChanges);
    connect(ui_->applyButton, &QPushButton::clicked, this, &ButtonBarController::applyChangesForCurrentPath);
    connect(ui_->saveAndCloseButton, &QPushButton::clicked, this, &ButtonBarController::saveAndClose);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &ButtonBarController::closeWindow);
}

void ButtonBarController::update(const InfoWindowState& state) {
    if (state.displayed < 0) {
        // Every item went to the Trash: nothing is left to show.
        ui_->cancelButton->click();
        return;
    }
    // One flag drives the buttons and the title, so "Cancel" appears exactly when there are edits
    // to give up.
    const bool pending = !state.changes.empty();
    for (QPushButton* button : {ui_->applyButton, ui_->saveAndCloseButton, ui_->revertButton}) button->setVisible(pending);
    const QString title = Localizable::text(pending ? "Cancel" : "Close");
    ui_->cancelButton->setText(title);
    ui_->cancelButton->setAccessibleName(title);
    ui_->filePicker->setVisible(state.paths.size() >= 2);
    fillFilePicker(state);
}

// Rebuilt whenever the window's items change (a rename, a move, a trashing), so that an entry never
// names an item by a path it no longer has. The pop-up is as wide as its longest name; past a
// thousand items, as the longest of the first thousand, as measuring every name of a long list
// would hold up the window.
void ButtonBarController::fillFilePicker(const InfoWindowState& state) {
    constexpr size_t measured = 1000;
    if (pickerItems_->paths() != state.paths) {
        pickerItems_->setPaths(state.paths);
        QComboBox& picker = *ui_->filePicker;
        if (state.paths.size() <= measured) {
            picker.setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        } else {
            qsizetype longest = 0;
            for (size_t i = 0; i < measured; ++i) longest = std::max(longest, state.paths[i].name().size());
            picker.setMinimumContentsLength(int(longest));
            picker.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        }
    }
    if (state.displayedPath()) ui_->filePicker->setCurrentIndex(state.displayed);
}

void ButtonBarController::changeSelectedPath() {
    const InfoWindowPaths& paths = pickerItems_->paths();
    const int index = ui_->filePicker->currentData().isValid() ? ui_->filePicker->currentData().toInt() : -1;
    if (store_ == nullptr || index < 0 || size_t(index) >= paths.size()) return;
    store_->dispatch(SelectedPathUpdated(paths[size_t(index)]));
}

void ButtonBarController::revertChanges() {
    if (store_ != nullptr) store_->dispatch(StateReset());
}

void ButtonBarController::applyChangesForCurrentPath() {
    // A plain Apply withdraws an earlier Save and Close whose outcome has not arrived yet.
    closeWhenApplied_ = false;
    if (store_ != nullptr) store_->perform(AcceptChanges());
}

void ButtonBarController::saveAndClose() {
    // Set before the command is performed, so that the outcome finds it however soon it comes.
    closeWhenApplied_ = true;
    if (store_ != nullptr) store_->perform(AcceptChanges());
}

void ButtonBarController::applyEnded(const std::optional<QString>& failure, const QStringList& notices) {
    if (failure) {
        // The edits stay pending, so that the user can correct them and apply again.
        closeWhenApplied_ = false;
        Alerts::shared()->run({AlertRequest::Style::warning, {}, *failure, {}, {}});
        return;
    }
    // Written, but not as asked: the user learns what the item holds now.
    if (!notices.isEmpty()) Alerts::shared()->run({AlertRequest::Style::warning, {}, notices.join('\n'), {}, {}});
    if (!closeWhenApplied_) return;
    if (store_ != nullptr && !store_->state().changes.empty()) {
        // Edits made while the apply ran were not part of it: they are applied before closing.
        store_->perform(AcceptChanges());
        return;
    }
    closeWhenApplied_ = false;
    ui_->cancelButton->click();
}

void ButtonBarController::closeWindow() {
    // The window is held by a guarded pointer, so a click after it is gone does nothing.
    if (window_) window_->close();
}

}  // namespace tavrin::info
