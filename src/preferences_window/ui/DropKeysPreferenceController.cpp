/*
 * Shows the keys bound to each drop action in a field and keeps the same keys in `values_`, which
 * is what `save` stores; the fields' text is not read back. Stored settings, built-in defaults and
 * the sheet's answers all pass through `setValue`, which updates both together. `rows` links
 * field, button and action, for wiring the buttons and for finding the field to refresh.
 */
#include "preferences_window/ui/DropKeysPreferenceController.h"

#include <QPointer>

#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "platform/UserDefaults.h"
#include "preferences_window/DropKeyFormatter.h"
#include "preferences_window/ui/DropKeyBindingSheet.h"
#include "ui_DropKeysPreferenceController.h"

namespace tavrin::preferences {

DropKeysPreferenceController::DropKeysPreferenceController(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::DropKeysPreferenceController>()) {
    // Must come first: `rows`, used by both steps below, reads widget pointers that `setupUi`
    // fills in.
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    connectActions();
    loadCurrentSettings();
}

DropKeysPreferenceController::~DropKeysPreferenceController() = default;

std::array<DropKeysPreferenceController::Row, 9> DropKeysPreferenceController::rows() const {
    return {{
        {ui_->askMeEachTimeBinding, ui_->askMeEachTimeButton, DropAction::ask},
        {ui_->getInfoBinding, ui_->getInfoButton, DropAction::info},
        {ui_->groupInfoBinding, ui_->groupInfoButton, DropAction::group},
        {ui_->renameBinding, ui_->renameButton, DropAction::rename},
        {ui_->viewInListBinding, ui_->viewInListButton, DropAction::list},
        {ui_->moveBinding, ui_->moveButton, DropAction::move},
        {ui_->copyBinding, ui_->copyButton, DropAction::copy},
        {ui_->makeAliasBinding, ui_->makeAliasButton, DropAction::alias},
        {ui_->findSimilarBinding, ui_->findSimilarButton, DropAction::similar},
    }};
}

void DropKeysPreferenceController::connectActions() {
    for (const Row& row : rows()) {
        Outlets::checkTag(*row.recordButton, row.action.tag());
        // The tag is captured by value because `row` refers into a temporary array that is gone
        // once the loop ends.
        connect(row.recordButton, &QAbstractButton::clicked, this, [this, tag = row.action.tag()] { setBinding(tag); });
    }
}

void DropKeysPreferenceController::setBinding(int tag) {
    // The sheet answers once and is then deleted; the pane keeps no hold on it.
    auto* sheet = new DropKeyBindingSheet(window());
    // The guarded pointer turns null if the pane is destroyed while the sheet is open, and the
    // answer is then dropped.
    sheet->callback = [pane = QPointer<DropKeysPreferenceController>(this), tag](const DropKeys& keys) {
        const auto action = DropAction::from(tag);
        if (pane && action) pane->setValue(*action, keys);
    };
    // `finished` is emitted for Cancel as well as Save, so either way the sheet is deleted, once
    // control is back in the event loop.
    connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
    // Returns at once; the keys arrive later through `callback`.
    sheet->open();
}

void DropKeysPreferenceController::setValue(DropAction action, const DropKeys& keys) {
    // The action's tag doubles as its index here, so tags must stay within the array.
    values_[size_t(action.tag())] = keys;
    for (const Row& row : rows()) {
        // Keys that have no text form leave the field empty, though `values_` still holds them.
        if (row.action == action) row.field->setText(DropKeyFormatter::string(keys).value_or(QString()));
    }
}

void DropKeysPreferenceController::loadCurrentSettings() {
    if (const auto shown = DropKeySettings::load(UserDefaults::standard())) {
        for (const auto& [action, keys] : *shown) setValue(action, keys);
    }
}

void DropKeysPreferenceController::revertChanges() { loadCurrentSettings(); }

// Only these five actions are reset; the other rows keep their present keys.
void DropKeysPreferenceController::applyDefaults() {
    for (DropAction action :
         {DropAction::info, DropAction::rename, DropAction::list, DropAction::move, DropAction::copy}) {
        setValue(action, action.defaultKey());
    }
}

std::error_code DropKeysPreferenceController::save() {
    return DropKeySettings::save(UserDefaults::standard(), values_);
}

}  // namespace tavrin::preferences
