#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

#include "rename/RenameDialogState.h"
#include "store/StoreSubscriber.h"

namespace tavrin::rename {

// Keeps the shorten-names check box on exactly while names are trimmed.
class NameTrimUpdated : public QObject, public StoreSubscriber<RenameDialogState> {
    Q_OBJECT

public:
    explicit NameTrimUpdated(QAbstractButton* checkbox) : checkbox_(checkbox) {}

    void update(const RenameDialogState& state) override {
        if (checkbox_ != nullptr) checkbox_->setChecked(state.trimLength);
    }

private:
    QPointer<QAbstractButton> checkbox_;
};

}  // namespace tavrin::rename
