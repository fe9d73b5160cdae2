#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// Shows the parts of the name change that the chosen mode uses: the pattern, the replacement with
// its label, the occurrence and location pop-ups, and the warning area: what the character modes
// do, or, taking its place, what Execute still needs or why the last Execute was refused.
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
        QPointer<QWidget> occurrencesAndLocationsContainer;
        QPointer<QLabel> withLabel;
    };

    explicit NameChangeInterfaceUpdater(Controls controls)
        : controls_(std::move(controls)),
          modeExplanation_(controls_.warningText != nullptr ? controls_.warningText->text() : QString()) {}

    void update(const RenameDialogState& state) override;

private:
    Controls controls_;
    QString modeExplanation_;  // the warning's text in the interface file
};

}  // namespace tavrin::rename
