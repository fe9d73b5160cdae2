#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

#include "store/StoreEvent.h"

namespace tavrin {

// The global store's state: the window controllers announced open and not yet closed. Holding a
// controller here is what keeps it alive; leaving the set lets it go (deleted later on its own
// thread, never inside the handler that announced the closing). The application delegate exposes
// this type as AppDelegate::GlobalState.
struct GlobalState {
    // One controller announced open. `hold` keeps it alive; `controller` says whether it still is:
    // one deleted by someone else before it announced its closing leaves an entry whose address a
    // new controller may be given, so membership goes by the live object, never by the address.
    struct ActiveWindow {
        std::shared_ptr<QObject> hold;
        QPointer<QObject> controller;
    };

    std::vector<ActiveWindow> activeWindows;

    // Announcements change the set; entries whose controller is gone are dropped at each one.
    void react(const StoreEvent& event);

    bool isActive(const QObject* controller) const;
    // Whether a controller announced open still lives.
    bool hasActiveWindows() const;
    QString description() const;
};

}  // namespace tavrin
