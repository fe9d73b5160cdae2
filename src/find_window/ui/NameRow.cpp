/*
 * Turns the state of four controls into events for the store. A click or a pop-up choice runs
 * `somethingChanged` at once, while typing goes through `pendingEdit_`, whose action runs the same
 * method with a null sender. Each pass reads the controls afresh, so an event carries the row as
 * it stands then, not as it stood at the keystroke. The value field draws its list and completions
 * from `history_`, which `process` feeds when a search starts.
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

NameRow::NameRow(Controls controls, UserDefaults& defaults)
    : enabledCheckbox_(controls.enabledCheckbox), searchTypePopup_(controls.searchTypePopup),
      valueCombomBox_(controls.valueCombomBox), caseSensitiveCheckbox_(controls.caseSensitiveCheckbox),
      history_(defaults) {
    connect(controls.enabledCheckbox, &QAbstractButton::clicked, this, [this] { somethingChanged(enabledCheckbox_); });
    connect(controls.caseSensitiveCheckbox, &QAbstractButton::clicked, this,
            [this] { somethingChanged(caseSensitiveCheckbox_); });
    connect(controls.searchTypePopup, &QComboBox::activated, this, [this] { somethingChanged(searchTypePopup_); });
    connect(controls.valueCombomBox, &MultiLineComboBox::textEdited, this, &NameRow::controlTextDidChange);
    controls.valueCombomBox->setDataSource({
        [this] { return history_.count(); },
        [this](int index) { return history_.at(index); },
        [this](const QString& typed) { return history_.completion(typed); },
    });
}

void NameRow::controlTextDidChange() {
    pendingEdit_.renew([this] { somethingChanged(nullptr); });
}

void NameRow::somethingChanged(const QObject* sender) {
    if (!searchTypePopup_ || !valueCombomBox_ || !enabledCheckbox_ || !caseSensitiveCheckbox_) return;
    const QString title = searchTypePopup_->currentText();
    if (sender != nullptr && sender == searchTypePopup_.data()) {
        if (NameRowInput::choosesLength(title)) {
            isCheckingLength_ = true;
            caseSensitiveCheckbox_->setEnabled(false);
            // Emptied before the validator goes in, so a name typed earlier never meets the number
            // check. `setText` raises no `textEdited`, so this starts no new pass.
            valueCombomBox_->setText(QString());
            valueCombomBox_->setValidator(new RestrictiveIntegerFormatter());
            return;
        }
        caseSensitiveCheckbox_->setEnabled(true);
        valueCombomBox_->setValidator(nullptr);
        // Only what was typed for a length is cleared; going from one name test to another keeps
        // the text.
        if (isCheckingLength_) valueCombomBox_->setText(QString());
        isCheckingLength_ = false;
    }
    // The `NoEvent` lambda is an exact non-template match and so wins over the generic one, which
    // dispatches whatever else `read` returns.
    std::visit(Overloaded{
                   [](const NameRowInput::NoEvent&) {},
                   [this](const auto& event) { dispatch(event); },
               },
               NameRowInput::read({enabledCheckbox_->isChecked(), title, valueCombomBox_->text(),
                                   caseSensitiveCheckbox_->isChecked()}));
}

void NameRow::process(const StoreEvent& event, const FindWindowState&) {
    if (!event.is<SearchStarted>()) return;
    // The store reduces on the main thread, where the controls may be read.
    if (!enabledCheckbox_ || !valueCombomBox_ || !enabledCheckbox_->isChecked()) return;
    const QString text = valueCombomBox_->text();
    if (!text.isEmpty()) history_.record(text);
}

}  // namespace tavrin::find
