#pragma once

#include <QObject>

#include "store/StoreEvent.h"

// The info window has loaded; `window` is the window widget.
struct WindowLoaded : StoreEvent {
    QObject* window;
    explicit WindowLoaded(QObject* window) : window(window) {}
};
