#pragma once

#include <QObject>

#include <functional>

#include "find_window/FindWindowState.h"
#include "store/Store.h"
#include "utilities/Debouncer.h"

namespace tavrin::find {

// What the four criteria rows of a find window share: the window's store, given to each row
// before the window is shown, on which the row dispatches the events its controls cause.
class CriteriaRow : public QObject {
public:
    using QObject::QObject;

    Store<FindWindowState>* store() const { return store_; }
    void setStore(Store<FindWindowState>* store) { store_ = store; }

protected:
    template <typename E>
    void dispatch(E event) {
        if (store_ != nullptr) store_->dispatch(std::move(event));
    }

private:
    Store<FindWindowState>* store_ = nullptr;
};

// A text field's change, acted on once the typing has paused for a second, or at once when
// something needs the criteria as they are typed (a search starting).
class PendingEdit {
public:
    explicit PendingEdit(double interval = 1.0) : debouncer_(interval) {}

    // The change action runs `interval` after the last call.
    void renew(std::function<void()> action) { debouncer_.setHandler(std::move(action)); }
    bool isPending() const { return bool(debouncer_.handler()); }
    // Runs the waiting action now, if there is one; the timer then finds nothing to run.
    void flush() {
        if (!isPending()) return;
        const std::function<void()> action = debouncer_.handler();
        debouncer_.setHandler(nullptr);
        action();
    }
    const Debouncer& debouncer() const { return debouncer_; }

private:
    Debouncer debouncer_;
};

}  // namespace tavrin::find
