/*
 * Reads the name criterion's controls and dispatches what NameRowInput makes of them. Check boxes
 * and the pop-up act at once, while typing waits in pendingEdit_; both paths end in
 * somethingChanged, which first adapts the field if the kind of test changed.
 */
#include "find_window/ui/NameRow.h"

#include <QCheckBox>
#include <QComboBox>

#include "find_window/FindWindowEvents.h"
#include "find_window/NameRowInput.h"
#include "find_window/ui/MultiLineComboBox.h"
#include "find_window/ui/RestrictiveIntegerFormatter.h"
#include "utilities/Overloaded.h"

namespace tavrin::find {

NameRow::NameRow(Controls controls, std::shared_ptr<const NameHistory> history)
    : enabledCheckbox_(controls.enabledCheckbox), searchTypePopup_(controls.searchTypePopup),
      valueComboBox_(controls.valueComboBox), caseSensitiveCheckbox_(controls.caseSensitiveCheckbox),
      history_(std::move(history)) {
    connect(controls.enabledCheckbox, &QAbstractButton::clicked, this, [this] { somethingChanged(enabledCheckbox_); });
    connect(controls.caseSensitiveCheckbox, &QAbstractButton::clicked, this,
            [this] { somethingChanged(caseSensitiveCheckbox_); });
    connect(controls.searchTypePopup, &QComboBox::activated, this, [this] { somethingChanged(searchTypePopup_); });
    connect(controls.valueComboBox, &MultiLineComboBox::textEdited, this, &NameRow::controlTextDidChange);
    // The pop-up signals only later choices, so the title shown at the start is applied here.
    controls.valueComboBox->setSingleValue(NameRowInput::takesOneValue(controls.searchTypePopup->currentText()));
    // These callbacks use the row's history through this, so the field must not call them after
    // the row is gone.
    controls.valueComboBox->setDataSource({
        [this] { return history_->count(); },
        [this](int index) { return history_->at(index); },
        [this](const QString& typed) { return history_->completion(typed); },
    });
}

void NameRow::controlTextDidChange() {
    // The callback reads the controls when it runs, not now, so it sends the latest state. The
    // null sender skips the pop-up handling, which could empty the field.
    pendingEdit_.renew([this] { somethingChanged(nullptr); });
}

void NameRow::somethingChanged(const QObject* sender) {
    if (!searchTypePopup_ || !valueComboBox_ || !enabledCheckbox_ || !caseSensitiveCheckbox_) return;
    const QString title = searchTypePopup_->currentText();
    if (sender != nullptr && sender == searchTypePopup_.data()) {
        valueComboBox_->setSingleValue(NameRowInput::takesOneValue(title));
        if (NameRowInput::choosesLength(title)) {
            isCheckingLength_ = true;
            caseSensitiveCheckbox_->setEnabled(false);
            // setText emits no textEdited, so the emptied field starts no pending edit; the read
            // at the end of this method picks it up.
            valueComboBox_->setText(QString());
            valueComboBox_->setValidator(new RestrictiveIntegerFormatter());
            // The emptied field holds no length: the criterion is off until digits are typed,
            // rather than the earlier text searching on.
        } else {
            caseSensitiveCheckbox_->setEnabled(true);
            valueComboBox_->setValidator(nullptr);
            // Digits typed as a length are no name, so they go when length mode ends. Between two
            // other kinds of test the text stays, which is why the flag is tested before it is
            // cleared.
            if (isCheckingLength_) valueComboBox_->setText(QString());
            isCheckingLength_ = false;
        }
    }
    // Input that yields NoEvent leaves the store as it was; any other result is itself the event
    // to dispatch.
    std::visit(Overloaded{
                   [](const NameRowInput::NoEvent&) {},
                   [this](const auto& event) { dispatch(event); },
               },
               NameRowInput::read({enabledCheckbox_->isChecked(), title, valueComboBox_->text(),
                                   caseSensitiveCheckbox_->isChecked()}));
}

std::optional<QString> NameRow::nameToRecord() const {
    if (!enabledCheckbox_ || !valueComboBox_ || !enabledCheckbox_->isChecked()) return std::nullopt;
    // Read straight from the field, so text still waiting for its pause is included; several lines
    // come back as one string.
    QString text = valueComboBox_->text();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace tavrin::find
