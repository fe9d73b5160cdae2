#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// Shows the parts of the name change that the chosen mode uses: the pattern, the replacement with
// its label, the occurrence and location pop-ups, and the warning of the character modes.
class NameChangeInterfaceUpdater : public StoreSubscriber<RenameDialogState> {
public:
    struct Controls {
        QPointer<QComboBox> mode;
        QPointer<QLineEdit> pattern;
        QPointer<QLineEdit> replacement;
        QPointer<QComboBox> locations;
        QPointer<QWidget> warningContainer;
        QPointer<QLabel> warningText;
        QPointer<QLabel> warningIcon;
        QPointer<QWidget> occurancesAndLocationsContainer;
        QPointer<QLabel> withLabel;
    };

    explicit NameChangeInterfaceUpdater(Controls controls) : controls_(std::move(controls)) {}

    void update(const RenameDialogState& state) override;

private:
    Controls controls_;
};

}  // namespace tavrin::rename
