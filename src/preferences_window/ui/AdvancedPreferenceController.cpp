/*
 * Ties one checkbox to the stored debug log setting: revertChanges() reads it, save() writes it,
 * and applyDefaults() touches only the control.
 */
#include "preferences_window/ui/AdvancedPreferenceController.h"

#include "app/AppPreferences.h"
#include "controls/InterfaceFile.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "ui_AdvancedPreferenceController.h"

namespace tavrin::preferences {

AdvancedPreferenceController::AdvancedPreferenceController(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::AdvancedPreferenceController>()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    // Has to come after setupUi(), which creates the checkbox that this sets.
    revertChanges();
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
AdvancedPreferenceController::~AdvancedPreferenceController() = default;

void AdvancedPreferenceController::revertChanges() {
    ui_->debugLogsCheckbox->setChecked(
        UserDefaults::standard().boolean(QLatin1String(AppPreferences::debugLogs)).value_or(false));
}

void AdvancedPreferenceController::applyDefaults() { ui_->debugLogsCheckbox->setChecked(false); }

std::error_code AdvancedPreferenceController::save() {
    const bool on = ui_->debugLogsCheckbox->isChecked();
    LOG_DEBUG(QStringLiteral("saving debug logs setting: ") + (on ? "true" : "false"));
    return UserDefaults::standard().store({{QLatin1String(AppPreferences::debugLogs), on}});
}

}  // namespace tavrin::preferences
