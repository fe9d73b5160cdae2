#pragma once

#include <QPointer>

#include "find_window/ui/CriteriaRow.h"

class QCheckBox;
class QComboBox;

namespace tavrin::find {

// Visibility (item 0 of its pop-up: invisible items only, any other: visible items only) and
// whether package contents are searched.
class PackageAndVisibilityRow : public CriteriaRow {
public:
    struct Controls {
        QCheckBox* visibilityEnabledCheckbox;
        QCheckBox* packageEnabledCheckbox;
        QComboBox* visibilityPopup;
    };

    explicit PackageAndVisibilityRow(Controls controls);

    void onVisibilityFieldsChanged();
    void onPackageFieldChanged();

private:
    QPointer<QCheckBox> visibilityEnabledCheckbox_;
    QPointer<QCheckBox> packageEnabledCheckbox_;
    QPointer<QComboBox> visibilityPopup_;
};

}  // namespace tavrin::find
