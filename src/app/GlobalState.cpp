#include "app/GlobalState.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

#include "app/ApplicationEvents.h"
#include "platform/Analytics.h"
#include "platform/TypeName.h"

namespace tavrin {

namespace {

// The set shares one hold per controller; a controller deleted by someone else is not deleted again.
std::shared_ptr<QObject> holdOn(QObject* controller) {
    return std::shared_ptr<QObject>(controller, [guard = QPointer<QObject>(controller)](QObject*) {
        // As the application ends, Qt throws away the notifications still queued, states holding
        // controllers among them, with its queue of posted events locked: posting now would wait
        // on that lock for good. Nothing would run a later deletion then anyway.
        if (guard && !QCoreApplication::closingDown()) guard->deleteLater();
    });
}

}  // namespace

void GlobalState::react(const StoreEvent& event) {
    const auto* application = event.as<ApplicationEvents>();
    if (application == nullptr) return;
    std::erase_if(activeWindows, [](const ActiveWindow& window) { return window.controller.isNull(); });
    if (application->controller.isNull()) return;
    QObject* controller = application->controller.data();
    switch (application->value) {
    case ApplicationEvents::Case::windowOpened:
        Analytics::shared()->trackEvent(QStringLiteral("Window Opened"),
                                        {{QStringLiteral("controller"), TypeName::unqualified(typeid(*controller))}});
        if (!isActive(controller)) activeWindows.push_back({holdOn(controller), controller});
        break;
    case ApplicationEvents::Case::windowClosed:
        std::erase_if(activeWindows,
                      [controller](const ActiveWindow& window) { return window.controller == controller; });
        break;
    }
}

bool GlobalState::isActive(const QObject* controller) const {
    return controller != nullptr &&
           std::any_of(activeWindows.begin(), activeWindows.end(),
                       [controller](const ActiveWindow& window) { return window.controller == controller; });
}

bool GlobalState::hasActiveWindows() const {
    return std::any_of(activeWindows.begin(), activeWindows.end(),
                       [](const ActiveWindow& window) { return !window.controller.isNull(); });
}

QString GlobalState::description() const {
    // Only counted: a controller that someone else deleted must not be touched.
    return QStringLiteral("GlobalState(activeWindows: %1)").arg(activeWindows.size());
}

}  // namespace tavrin
