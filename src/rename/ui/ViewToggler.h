#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// Shows a view while a condition on the state holds, or, with `disable`, enables a control then.
class ViewToggler : public StoreSubscriber<RenameDialogState> {
public:
    using Predicate = std::function<bool(const RenameDialogState&)>;

    ViewToggler(QWidget* view, bool disable, Predicate predicate)
        : view_(view), disable_(disable), predicate_(std::move(predicate)) {}

    void update(const RenameDialogState& state) override {
        if (view_ == nullptr) return;
        const bool holds = predicate_(state);
        if (disable_) view_->setEnabled(holds);
        else view_->setVisible(holds);
    }

private:
    QPointer<QWidget> view_;
    bool disable_;
    Predicate predicate_;
};

}  // namespace tavrin::rename
