/*
 * Turns user actions on two pairs of a check box and a pop-up into store events. Both controls of
 * a pair lead to the same handler, which reads the pair afresh and dispatches its whole state in
 * one event, so the row keeps no copy that could go stale.
 */
#include "find_window/ui/ItemTypeRow.h"

#include <QCheckBox>
#include <QComboBox>

#include "find_window/FindWindowEvents.h"

namespace tavrin::find {

ItemTypeRow::ItemTypeRow(Controls controls)
    : itemTypeEnabledCheckbox_(controls.itemTypeEnabledCheckbox), itemTypePopup_(controls.itemTypePopup),
      packageRequirementEnabledCheckbox_(controls.packageRequirementEnabledCheckbox),
      packageRequirementPopup_(controls.packageRequirementPopup) {
    // clicked and activated come only from the user, so setting these controls from code
    // dispatches nothing.
    connect(controls.itemTypeEnabledCheckbox, &QAbstractButton::clicked, this, &ItemTypeRow::itemTypeCriterionChanged);
    connect(controls.itemTypePopup, &QComboBox::activated, this, &ItemTypeRow::itemTypeCriterionChanged);
    connect(controls.packageRequirementEnabledCheckbox, &QAbstractButton::clicked, this,
            &ItemTypeRow::packageRequirementCriterionChanged);
    connect(controls.packageRequirementPopup, &QComboBox::activated, this,
            &ItemTypeRow::packageRequirementCriterionChanged);
}

void ItemTypeRow::itemTypeCriterionChanged() {
    // The pointers turn null once the widgets are destroyed. The choice travels even while the box
    // is off: unchecked with index 1 dispatches false and folders.
    if (!itemTypeEnabledCheckbox_ || !itemTypePopup_) return;
    dispatch(ItemTypeCriterionUpdated(itemTypeEnabledCheckbox_->isChecked(),
                                      itemTypePopup_->currentIndex() == 0 ? ItemKind::files : ItemKind::folders));
}

void ItemTypeRow::packageRequirementCriterionChanged() {
    if (!packageRequirementEnabledCheckbox_ || !packageRequirementPopup_) return;
    dispatch(PackageRequirementCriterionUpdated(packageRequirementEnabledCheckbox_->isChecked(),
                                                packageRequirementPopup_->currentIndex() == 0));
}

}  // namespace tavrin::find
