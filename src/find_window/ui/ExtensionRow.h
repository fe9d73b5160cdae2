#pragma once

#include <QPointer>

#include "find_window/ui/CriteriaRow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tavrin::find {

// The extension criterion's row: its check box, "is" or "is not" (item 1 negates), and the
// extension typed, read a second after typing stops.
class ExtensionRow : public CriteriaRow {
public:
    struct Controls {
        QCheckBox* enabledCheckbox;
        QComboBox* typePopup;
        QLineEdit* valueField;
    };

    explicit ExtensionRow(Controls controls);

    const PendingEdit& pendingEdit() const { return pendingEdit_; }
    void flushPendingEdits() { pendingEdit_.flush(); }

    void controlTextDidChange();
    void onChange();

private:
    QPointer<QCheckBox> enabledCheckbox_;
    QPointer<QComboBox> typePopup_;
    QPointer<QLineEdit> valueField_;
    PendingEdit pendingEdit_;
};

}  // namespace tavrin::find
