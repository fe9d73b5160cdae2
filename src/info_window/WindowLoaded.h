#pragma once

#include <QObject>
#include <QPointer>

#include "store/StoreEvent.h"

namespace tavrin::info {

// The info window has loaded; `window` is the window widget. Guarded, as the event may wait in a
// queue while the window closes.
struct WindowLoaded : StoreEvent {
    QPointer<QObject> window;
    explicit WindowLoaded(QObject* window) : window(window) {}
};

}  // namespace tavrin::info
