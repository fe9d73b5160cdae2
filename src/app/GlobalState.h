#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <set>

#include "store/StoreEvent.h"

namespace tavrin {

// The global store's state: the window controllers announced open and not yet closed. Holding a
// controller here is what keeps it alive; leaving the set lets it go (deleted later on its own
// thread, never inside the handler that announced the closing). The application delegate exposes
// this type as AppDelegate::GlobalState.
struct GlobalState {
    std::set<std::shared_ptr<QObject>> activeWindows;

    void react(const StoreEvent& event);

    bool isActive(const QObject* controller) const;
    QString description() const;
};

}  // namespace tavrin
