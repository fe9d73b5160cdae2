#pragma once

#include <QLabel>
#include <QPointer>
#include <QVariant>

#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// Shows how many of the dialog's items the rule applies to, by the kinds of item it includes: the
// items the preview lists and Execute hands on. Their kinds were read once, off the main thread.
class ApplicableItemsUpdater : public StoreSubscriber<RenameDialogState> {
public:
    // The label's text for a count: "Items to rename: " and the number, looked up as a whole.
    class CountFormatter {
    public:
        QString string(const QVariant& objectValue) const;
    };

    explicit ApplicableItemsUpdater(QLabel* field) : field_(field) {}

    void update(const RenameDialogState& state) override;

private:
    QPointer<QLabel> field_;
    CountFormatter formatter_;
};

}  // namespace tavrin::rename
