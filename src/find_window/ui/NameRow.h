#pragma once

#include <QPointer>

#include <memory>
#include <optional>

#include "find_window/NameHistory.h"
#include "find_window/ui/CriteriaRow.h"

class QCheckBox;
class QComboBox;

namespace tavrin::find {

class MultiLineComboBox;

// The name criterion's row: its check box, the kind of test (the pop-up's item titles carry the
// keywords NameRowInput reads), the value field (one value per line, the history as its list) and
// the case check box. A pop-up title with "length" turns the field into a number field. The
// history is shared with the store's NameHistoryRecorder, which adds to it what `nameToRecord`
// answers when a search starts.
class NameRow : public CriteriaRow {
public:
    struct Controls {
        QCheckBox* enabledCheckbox;
        QComboBox* searchTypePopup;
        MultiLineComboBox* valueComboBox;
        QCheckBox* caseSensitiveCheckbox;
    };

    NameRow(Controls controls, std::shared_ptr<const NameHistory> history);

    const NameHistory& history() const { return *history_; }
    bool isCheckingLength() const { return isCheckingLength_; }
    const PendingEdit& pendingEdit() const { return pendingEdit_; }

    // A change typed less than a second ago reaches the store now.
    void flushPendingEdits() { pendingEdit_.flush(); }

    // The name a search starting now remembers: the text typed while the criterion is on, none
    // while it is off or nothing is typed.
    std::optional<QString> nameToRecord() const;

    // The actions. `sender` is the control that changed, null for the pause after typing.
    void controlTextDidChange();
    void somethingChanged(const QObject* sender);

private:
    QPointer<QCheckBox> enabledCheckbox_;
    QPointer<QComboBox> searchTypePopup_;
    QPointer<MultiLineComboBox> valueComboBox_;
    QPointer<QCheckBox> caseSensitiveCheckbox_;
    PendingEdit pendingEdit_;
    std::shared_ptr<const NameHistory> history_;
    bool isCheckingLength_ = false;
};

}  // namespace tavrin::find
