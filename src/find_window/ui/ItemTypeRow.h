#pragma once

#include <QPointer>

#include "find_window/ui/CriteriaRow.h"

class QCheckBox;
class QComboBox;

namespace tavrin::find {

// The item type (held in the window, not searched for: its action changes nothing) and the
// package requirement (item 0: packages, any other: non-packages), which the state holds but no
// search applies.
class ItemTypeRow : public CriteriaRow {
public:
    struct Controls {
        QCheckBox* itemTypeEnabledCheckbox;
        QComboBox* itemTypePopup;
        QCheckBox* packageRequirementEnabledCheckbox;
        QComboBox* packageRequirementPopup;
    };

    explicit ItemTypeRow(Controls controls);

    void itemTypeCriterionChanged() {}
    void packageRequirementCriterionChanged();

private:
    QPointer<QCheckBox> packageRequirementEnabledCheckbox_;
    QPointer<QComboBox> packageRequirementPopup_;
};

}  // namespace tavrin::find
