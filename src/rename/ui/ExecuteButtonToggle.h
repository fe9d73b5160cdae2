#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// Enables Execute exactly while the dialog's settings are valid.
class ExecuteButtonToggle : public StoreSubscriber<RenameDialogState> {
public:
    explicit ExecuteButtonToggle(QAbstractButton* button) : button_(button) {}

    void update(const RenameDialogState& state) override {
        if (button_ != nullptr) button_->setEnabled(state.isValid());
    }

private:
    QPointer<QAbstractButton> button_;
};

}  // namespace tavrin::rename
