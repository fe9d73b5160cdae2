#pragma once

#include <QPointer>

#include <functional>

#include "app/GlobalState.h"
#include "store/StoreSubscriber.h"

class QComboBox;

namespace tavrin::find {

// Keeps the find window's "add to the front list" choice (the result-action item tagged 1)
// enabled exactly while a list window is open. When the last list window closes while that
// choice is selected, item 0 is selected again and `resetAction` tells the find store, so that
// what the pop-up shows is what the store does.
class WindowEventWatcher : public StoreSubscriber<GlobalState> {
public:
    WindowEventWatcher(QComboBox* popup, std::function<void()> resetAction);

    void update(const GlobalState& state) override;

    // Whether the windows held open include a list window (a controller of the class ListWindow).
    static bool listWindowIsOpen(const GlobalState& state);

private:
    QPointer<QComboBox> popup_;
    std::function<void()> resetAction_;
};

}  // namespace tavrin::find
