#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "utilities/Dispatch.h"
#include "store/StoreCommand.h"
#include "store/StoreEvent.h"
#include "store/StoreMiddleware.h"
#include "store/StoreState.h"
#include "store/StoreSubscriber.h"

namespace tavrin {

template <typename State>
class WeakStore;

// A unidirectional state store.
//
// Threading: every reduction runs on the main (GUI) thread. `dispatch` on the main thread reduces
// at once; from any other thread it posts the event to the main thread and returns. Subscribers
// are always told through their context object's event queue, never inside `dispatch`, so a
// subscriber that dispatches cannot re-enter a reduction. `state()` may be read from any thread.
//
// A state's `react(const StoreEvent&)` tests the event's type and ignores, on purpose, every event
// it does not know: events shared by several stores (`ItemsMoved`, `ItemsTrashed`) reach states
// that have no use for them, and leaving the state as it was is then the right reduction.
template <typename State>
class Store {
public:
    using Middlewares = std::vector<std::shared_ptr<StoreMiddleware<State>>>;
    using Handler = std::function<void(const State&)>;

    explicit Store(State initial, Middlewares middlewares = {})
        : state_(std::move(initial)), middlewares_(std::move(middlewares)),
          anchor_(std::make_unique<QObject>()), self_(std::make_shared<Store*>(this)) {
        if (auto* app = QCoreApplication::instance()) anchor_->moveToThread(app->thread());
    }
    ~Store() { self_.reset(); }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    State state() const {
        std::lock_guard lock(stateMutex_);
        return state_;
    }

    template <typename E>
    void dispatch(E event) {
        dispatch(StoreEventPtr(std::make_shared<const E>(std::move(event))));
    }

    void dispatch(const StoreEventPtr& event) {
        if (Dispatch::isMainThread() && !reducing_) {
            reduce(*event);
            return;
        }
        QMetaObject::invokeMethod(
            anchor_.get(), [this, event] { reduce(*event); }, Qt::QueuedConnection);
    }

    void perform(const StoreCommand<State>& command) { command.execute(state(), *this); }

    // A reference for work that may outlive the store (background copies, moves, trashing): its
    // events are dropped once the store is gone.
    WeakStore<State> weak() const { return WeakStore<State>(self_); }

    // The subscriber is told of the current state and then of every new one, on the thread of
    // `context`, for as long as `context` lives. Pass the window or pane that owns the subscriber.
    void subscribe(Handler handler, QObject* context) {
        std::lock_guard lock(subscribersMutex_);
        subscribers_.push_back({QPointer<QObject>(context), std::make_shared<Handler>(std::move(handler))});
        notify(subscribers_.back(), state());
    }

    void subscribe(StoreSubscriber<State>* subscriber, QObject* context) {
        subscribe([subscriber](const State& s) { subscriber->update(s); }, context);
    }

    // Ends every subscription made with this context.
    void unsubscribe(QObject* context) {
        std::lock_guard lock(subscribersMutex_);
        std::erase_if(subscribers_, [context](const Subscription& s) { return s.context == context; });
    }

    // The subscriptions whose context still lives.
    size_t subscriptionCount() {
        std::lock_guard lock(subscribersMutex_);
        return size_t(std::count_if(subscribers_.begin(), subscribers_.end(),
                                    [](const Subscription& s) { return !s.context.isNull(); }));
    }

private:
    struct Subscription {
        QPointer<QObject> context;
        std::shared_ptr<Handler> handler;
    };

    // Runs on the main thread only. The state is reduced on a copy, outside the lock, so a reducer
    // or middleware may read `state()`; an event dispatched while a reduction runs (say, by a
    // signal that a reducer's side effect emits synchronously) is queued behind it rather than
    // reduced inside it, so no reduction overwrites another's result.
    void reduce(const StoreEvent& event) {
        struct Reducing {
            bool& flag;
            explicit Reducing(bool& f) : flag(f) { flag = true; }
            ~Reducing() { flag = false; }
        } reducing(reducing_);
        const State before = state();
        for (const auto& middleware : middlewares_) middleware->process(event, before);
        State next = before;
        next.react(event);
        {
            std::lock_guard lock(stateMutex_);
            state_ = next;
        }
        // Effects come after the reduction, with the new state in place: what they dispatch is
        // queued behind this event.
        for (const auto& middleware : middlewares_) middleware->reduced(event, before, next);
        std::lock_guard lock(subscribersMutex_);
        std::erase_if(subscribers_, [](const Subscription& s) { return s.context.isNull(); });
        for (const auto& subscription : subscribers_) notify(subscription, next);
    }

    static void notify(const Subscription& subscription, const State& state) {
        QObject* context = subscription.context.data();
        if (context == nullptr) return;
        std::weak_ptr<Handler> weak = subscription.handler;
        QMetaObject::invokeMethod(
            context, [weak, state] {
                if (auto handler = weak.lock()) (*handler)(state);
            },
            Qt::QueuedConnection);
    }

    mutable std::mutex stateMutex_;
    State state_;
    Middlewares middlewares_;
    std::mutex subscribersMutex_;
    std::vector<Subscription> subscribers_;
    std::unique_ptr<QObject> anchor_;
    bool reducing_ = false;         // touched on the main thread only
    std::shared_ptr<Store*> self_;  // released first on destruction, so weak references see it go
};

template <typename State>
class WeakStore {
public:
    // Dispatches on the main thread if the store still exists there; from any thread.
    void dispatch(StoreEventPtr event) const {
        std::weak_ptr<Store<State>*> ref = ref_;
        Dispatch::onMain([ref, event = std::move(event)] {
            if (auto store = ref.lock()) (*store)->dispatch(event);
        });
    }

    template <typename E>
    void dispatch(E event) const {
        dispatch(StoreEventPtr(std::make_shared<const E>(std::move(event))));
    }

    // Performs `command` on the main thread if the store still exists there; from any thread. For
    // answers that come after the window may have gone (a panel, a sheet, background work).
    template <typename C>
    void perform(C command) const {
        std::weak_ptr<Store<State>*> ref = ref_;
        Dispatch::onMain([ref, command = std::move(command)] {
            if (auto store = ref.lock()) (*store)->perform(command);
        });
    }

    bool expired() const { return ref_.expired(); }

private:
    friend class Store<State>;
    explicit WeakStore(const std::shared_ptr<Store<State>*>& self) : ref_(self) {}
    std::weak_ptr<Store<State>*> ref_;
};

}  // namespace tavrin
