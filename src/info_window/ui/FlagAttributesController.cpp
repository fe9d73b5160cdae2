/*
 * Shows two flags of the item and sends a click on either box to the store as an UpdateField
 * command. The boxes are drawn from the state and the item together, so a click shows as a pending
 * edit when update is next called. Until setStore is called, clicks reach no store.
 */
#include "info_window/ui/FlagAttributesController.h"

#include <QCheckBox>
#include <QLabel>

#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "info_window/UpdateField.h"
#include "info_window/ui/PaneControls.h"
#include "ui_FlagAttributesController.h"

namespace tavrin::info {

FlagAttributesController::FlagAttributesController(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::FlagAttributesController>()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    for (QLabel* marker : {ui_->extensionHiddenMarker, ui_->invisibleMarker, ui_->lockedMarker}) {
        PaneControls::makeMarker(marker);
    }
    const std::pair<QCheckBox*, EditableField> flags[] = {
        {ui_->extensionHiddenCheckbox, EditableField::hiddenExtension},
        {ui_->invisibleCheckbox, EditableField::invisible},
    };
    for (const auto& [box, field] : flags) {
        Outlets::checkTag(*box, rawValue(field));
        // Connected to clicked and not to toggled: a box set from code emits toggled as well, so
        // drawing a state could come back as an edit.
        connect(box, &QCheckBox::clicked, this, [this, field = field](bool on) { onFlagToggled(field, on); });
    }
}

FlagAttributesController::~FlagAttributesController() = default;

void FlagAttributesController::update(const InfoWindowState& state, const ShownItem& item) {
    if (!state.displayedPath() || !item.basic) return;
    ui_->customIconCheckbox->setChecked(false);
    PaneControls::showFlag(state, EditableField::hiddenExtension, item.basic->isExtensionHidden,
                           ui_->extensionHiddenCheckbox, ui_->extensionHiddenMarker);
    PaneControls::showFlag(state, EditableField::invisible, item.basic->isInvisible, ui_->invisibleCheckbox,
                           ui_->invisibleMarker);
}

void FlagAttributesController::onFlagToggled(EditableField field, bool on) {
    // The field travels with the box's new value, so one handler serves both boxes.
    if (store_ != nullptr) store_->perform(UpdateField(field, FieldValue(on)));
}

}  // namespace tavrin::info
