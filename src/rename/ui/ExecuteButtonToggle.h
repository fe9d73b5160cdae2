#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "rename/ExecuteReadiness.h"
#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// Enables Execute exactly while it can run: a rule, items for it, and no check under way.
class ExecuteButtonToggle : public StoreSubscriber<RenameDialogState> {
public:
    explicit ExecuteButtonToggle(QAbstractButton* button) : button_(button) {}

    void update(const RenameDialogState& state) override {
        if (button_ != nullptr) button_->setEnabled(canExecute(state));
    }

private:
    QPointer<QAbstractButton> button_;
};

}  // namespace tavrin::rename
