#pragma once

#include <QPointer>

#include "find_window/ui/CriteriaRow.h"

class QCheckBox;
class QComboBox;

namespace tavrin::find {

// The kind of item (item 0: files, any other: folders) and the package requirement (item 0:
// packages, any other: non-packages); each filters the hits when its check box is on.
class ItemTypeRow : public CriteriaRow {
public:
    struct Controls {
        QCheckBox* itemTypeEnabledCheckbox;
        QComboBox* itemTypePopup;
        QCheckBox* packageRequirementEnabledCheckbox;
        QComboBox* packageRequirementPopup;
    };

    explicit ItemTypeRow(Controls controls);

    void itemTypeCriterionChanged();
    void packageRequirementCriterionChanged();

private:
    QPointer<QCheckBox> itemTypeEnabledCheckbox_;
    QPointer<QComboBox> itemTypePopup_;
    QPointer<QCheckBox> packageRequirementEnabledCheckbox_;
    QPointer<QComboBox> packageRequirementPopup_;
};

}  // namespace tavrin::find
