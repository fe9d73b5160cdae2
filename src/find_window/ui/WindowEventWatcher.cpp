/*
 * Follows the global state and fits one pop-up item to it. Each update finds the item by its tag,
 * looks for an open list window, moves the selection off the item if it must, and then sets
 * whether it can be chosen.
 */
#include "find_window/ui/WindowEventWatcher.h"

#include <QComboBox>
#include <QStandardItemModel>

#include "controls/Outlets.h"
#include "find_window/ResultAction.h"
#include "platform/TypeName.h"
#include "utilities/Collections.h"

namespace tavrin::find {

WindowEventWatcher::WindowEventWatcher(QComboBox* popup, std::function<void()> resetAction)
    : popup_(popup), resetAction_(std::move(resetAction)) {}

bool WindowEventWatcher::listWindowIsOpen(const GlobalState& state) {
    // Matched by the class's own name: this module may not know the list window's type.
    return anySatisfy(state.activeWindows, [](const GlobalState::ActiveWindow& window) {
        const QObject* controller = window.controller.data();
        // `typeid` on the dereferenced pointer gives the object's dynamic class, so a class
        // derived from ListWindow does not match.
        return controller != nullptr && TypeName::unqualified(typeid(*controller)) == QLatin1String("ListWindow");
    });
}

void WindowEventWatcher::update(const GlobalState& state) {
    if (!popup_) return;
    int tagged = -1;
    for (int index = 0; index < popup_->count(); ++index) {
        if (Outlets::itemTag(*popup_, index) == int(ResultAction::addToFrontList)) tagged = index;
    }
    if (tagged < 0) return;
    const bool listOpen = listWindowIsOpen(state);
    if (!listOpen && popup_->currentIndex() == tagged) {
        popup_->setCurrentIndex(0);
        // `setCurrentIndex` does not raise `QComboBox::activated`, which answers only to the user,
        // so the change has to be passed on here.
        if (resetAction_) resetAction_();
    }
    if (auto* model = qobject_cast<QStandardItemModel*>(popup_->model())) {
        if (QStandardItem* item = model->item(tagged)) item->setEnabled(listOpen);
    }
}

}  // namespace tavrin::find
