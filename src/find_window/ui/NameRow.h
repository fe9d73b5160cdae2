#pragma once

#include <QPointer>

#include <memory>

#include "find_window/NameHistory.h"
#include "find_window/ui/CriteriaRow.h"
#include "store/StoreMiddleware.h"

class QCheckBox;
class QComboBox;

namespace tavrin {
class UserDefaults;
}

namespace tavrin::find {

class MultiLineComboBox;

// The name criterion's row: its check box, the kind of test (the pop-up's item titles carry the
// keywords NameRowInput reads), the value field (one value per line, the history as its list) and
// the case check box. A pop-up title with "length" turns the field into a number field.
//
// It is also the find store's middleware: when a search starts with the criterion on and a name
// typed, the name goes in front of the history, which is saved under "find-name-history".
class NameRow : public CriteriaRow, public StoreMiddleware<FindWindowState> {
public:
    struct Controls {
        QCheckBox* enabledCheckbox;
        QComboBox* searchTypePopup;
        MultiLineComboBox* valueCombomBox;
        QCheckBox* caseSensitiveCheckbox;
    };

    // Reads the history from `defaults` once.
    NameRow(Controls controls, UserDefaults& defaults);

    const NameHistory& history() const { return history_; }
    bool isCheckingLength() const { return isCheckingLength_; }
    const PendingEdit& pendingEdit() const { return pendingEdit_; }

    // A change typed less than a second ago reaches the store now.
    void flushPendingEdits() { pendingEdit_.flush(); }

    void process(const StoreEvent& event, const FindWindowState& state) override;

    // The actions. `sender` is the control that changed, null for the pause after typing.
    void controlTextDidChange();
    void somethingChanged(const QObject* sender);

private:
    QPointer<QCheckBox> enabledCheckbox_;
    QPointer<QComboBox> searchTypePopup_;
    QPointer<MultiLineComboBox> valueCombomBox_;
    QPointer<QCheckBox> caseSensitiveCheckbox_;
    PendingEdit pendingEdit_;
    NameHistory history_;
    bool isCheckingLength_ = false;
};

}  // namespace tavrin::find
