#pragma once

#include <QObject>
#include <QPointer>

#include "store/StoreEvent.h"

namespace tavrin {

// A window controller announcing itself on the global store: its window has loaded (or is about
// to be shown), or it is closing (or its sheet has ended).
struct ApplicationEvents : StoreEvent {
    enum class Case {
        windowOpened,
        windowClosed
    };

    Case value;
    QPointer<QObject> controller;

    static ApplicationEvents windowOpened(QObject* controller) { return {Case::windowOpened, controller}; }
    static ApplicationEvents windowClosed(QObject* controller) { return {Case::windowClosed, controller}; }

private:
    ApplicationEvents(Case c, QObject* controller) : value(c), controller(controller) {}
};

}  // namespace tavrin
