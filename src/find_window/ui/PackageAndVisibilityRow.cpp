/*
 * Reports the visibility and package criteria to the store as two independent events. Each handler
 * reads its controls at the moment of the user's action, and nothing is cached between calls.
 */
#include "find_window/ui/PackageAndVisibilityRow.h"

#include <QCheckBox>
#include <QComboBox>

#include "find_window/FindWindowEvents.h"

namespace tavrin::find {

PackageAndVisibilityRow::PackageAndVisibilityRow(Controls controls)
    : visibilityEnabledCheckbox_(controls.visibilityEnabledCheckbox),
      packageEnabledCheckbox_(controls.packageEnabledCheckbox), visibilityPopup_(controls.visibilityPopup) {
    connect(controls.visibilityEnabledCheckbox, &QAbstractButton::clicked, this,
            &PackageAndVisibilityRow::onVisibilityFieldsChanged);
    connect(controls.visibilityPopup, &QComboBox::activated, this, &PackageAndVisibilityRow::onVisibilityFieldsChanged);
    connect(controls.packageEnabledCheckbox, &QAbstractButton::clicked, this,
            &PackageAndVisibilityRow::onPackageFieldChanged);
}

void PackageAndVisibilityRow::onVisibilityFieldsChanged() {
    if (!visibilityEnabledCheckbox_ || !visibilityPopup_) return;
    // Box and pop-up go together, whichever changed: checked with index 0 dispatches true and
    // true, checked with index 1 true and false.
    dispatch(VisibilityCriterionUpdated(visibilityEnabledCheckbox_->isChecked(), visibilityPopup_->currentIndex() == 0));
}

void PackageAndVisibilityRow::onPackageFieldChanged() {
    // This criterion has no pop-up; the check box alone is its state, and a destroyed box
    // dispatches nothing.
    if (packageEnabledCheckbox_) dispatch(PackageCriterionUpdated(packageEnabledCheckbox_->isChecked()));
}

}  // namespace tavrin::find
