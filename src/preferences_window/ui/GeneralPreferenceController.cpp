/*
 * Ties each pop-up item to a setting by storing the setting's raw value as item data, so saving
 * depends on neither the item's text nor its position. Loading goes the other way:
 * `GeneralPreferences` turns the stored string into an item index. The values have to be attached
 * before the first `revertChanges`, because doing so also inserts separators, which shift the
 * items after them.
 */
#include "preferences_window/ui/GeneralPreferenceController.h"

#include "app/AppPreferences.h"
#include "controls/InterfaceFile.h"
#include "platform/UserDefaults.h"
#include "preferences_window/GeneralPreferences.h"
#include "ui_GeneralPreferenceController.h"

namespace tavrin::preferences {

namespace {

// Puts each value's raw value on its item as the item's data; an index that carries no value
// becomes a separator between the items around it.
template <typename Action, size_t N>
void putValues(QComboBox& popup, const std::array<std::optional<Action>, N>& values) {
    // Ascending order matters, as each separator moves later items up by one. With form items X
    // and Y and values {x, none, y}, X gets x at 0, a separator goes in at 1, and Y, now at 2,
    // gets y.
    for (size_t i = 0; i < N; ++i) {
        const int index = int(i);
        if (!values[i]) {
            // An index equal to the count is allowed here, since it appends; setting data below
            // needs an item that already exists.
            if (index <= popup.count()) popup.insertSeparator(index);
        } else if (index < popup.count()) {
            popup.setItemData(index, values[i]->rawValue());
        }
    }
}

template <typename Action>
std::optional<Action> selectedValue(const QComboBox& popup) {
    // With no current item, or one without data, this is an invalid variant, which the type check
    // turns into no value.
    const QVariant value = popup.currentData();
    return value.typeId() == QMetaType::QString ? Action::fromRawValue(value.toString()) : std::nullopt;
}

}  // namespace

GeneralPreferenceController::GeneralPreferenceController(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::GeneralPreferenceController>()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    viewDidLoad();
}

GeneralPreferenceController::~GeneralPreferenceController() = default;

void GeneralPreferenceController::viewDidLoad() {
    putValues(*ui_->startupActionPopup, GeneralPreferences::startupActionItems());
    putValues(*ui_->dropActionPopup, GeneralPreferences::dropActionItems());
    revertChanges();
}

void GeneralPreferenceController::revertChanges() {
    const UserDefaults& defaults = UserDefaults::standard();
    ui_->startupActionPopup->setCurrentIndex(
        GeneralPreferences::startupActionItem(defaults.string(QLatin1String(AppPreferences::startupAction))));
    ui_->dropActionPopup->setCurrentIndex(
        GeneralPreferences::dropActionItem(defaults.string(QLatin1String(AppPreferences::dropAction))));
}

// Selects the first item of each pop-up; the stored settings stay as they are until `save`.
void GeneralPreferenceController::applyDefaults() {
    ui_->startupActionPopup->setCurrentIndex(0);
    ui_->dropActionPopup->setCurrentIndex(0);
}

std::error_code GeneralPreferenceController::save() {
    return GeneralPreferences::save(UserDefaults::standard(), selectedValue<StartupAction>(*ui_->startupActionPopup),
                                    selectedValue<DropAction>(*ui_->dropActionPopup));
}

}  // namespace tavrin::preferences
