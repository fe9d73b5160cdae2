/*
 * Sends the whole extension criterion to the store whenever one of its controls changes. Clicks
 * and popup choices go out at once, typing after its pause.
 */
#include "find_window/ui/ExtensionRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "find_window/FindWindowEvents.h"

namespace tavrin::find {

ExtensionRow::ExtensionRow(Controls controls)
    : enabledCheckbox_(controls.enabledCheckbox), typePopup_(controls.typePopup), valueField_(controls.valueField) {
    connect(controls.enabledCheckbox, &QAbstractButton::clicked, this, &ExtensionRow::onChange);
    connect(controls.typePopup, &QComboBox::activated, this, &ExtensionRow::onChange);
    connect(controls.valueField, &QLineEdit::textEdited, this, &ExtensionRow::controlTextDidChange);
}

void ExtensionRow::controlTextDidChange() {
    pendingEdit_.renew([this] { onChange(); });
}

// Reads the controls at the time of the call, so an edit still waiting after a click sends the
// values current when it runs. The guarded pointers turn null if a control is destroyed first.
void ExtensionRow::onChange() {
    if (!enabledCheckbox_ || !typePopup_ || !valueField_) return;
    dispatch(ExtensionCriterionUpdated(enabledCheckbox_->isChecked(), valueField_->text(), typePopup_->currentIndex() == 1));
}

}  // namespace tavrin::find
