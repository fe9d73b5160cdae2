/*
 * Pins down when a store reduces events and when others hear of it. Dispatched on the main thread,
 * an event is reduced before the call returns, unless a reduction is already under way; from a
 * worker it is posted to the main thread. Subscribers are told later still, from the event loop,
 * so the tests pump that loop before they look at what was seen. The states and middlewares here
 * add numbers or record them, which makes the order visible in the results.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

#include "store/Store.h"
#include "support/EventLoop.h"

using namespace tavrin;

namespace {

struct Add : StoreEvent {
    int amount;
    explicit Add(int a) : amount(a) {}
};
struct Other : StoreEvent {};

struct Counter {
    int total = 0;
    void react(const StoreEvent& event) {
        if (auto add = event.as<Add>()) total += add->amount;
    }
};

// Notes the total before each event is reduced, also for events that change nothing.
struct Recorder : StoreMiddleware<Counter> {
    std::vector<int> seenBefore;
    void process(const StoreEvent&, const Counter& state) override { seenBefore.push_back(state.total); }
};

struct Double : StoreCommand<Counter> {
    void execute(const Counter& state, Store<Counter>& store) const override { store.dispatch(Add(state.total)); }
};

}  // namespace

TEST(Store, ReducesOnTheMainThreadAtOnceAndMiddlewaresSeeThePriorState) {
    auto recorder = std::make_shared<Recorder>();
    Store<Counter> store(Counter{}, {recorder});
    store.dispatch(Add(2));
    store.dispatch(Other());
    store.dispatch(Add(3));
    EXPECT_EQ(store.state().total, 5);
    EXPECT_EQ(recorder->seenBefore, (std::vector<int>{0, 2, 2}));
    // The command gets the current state, 5, and adds that much again.
    store.perform(Double());
    EXPECT_EQ(store.state().total, 10);
}

// An effect runs once the state has reduced the event, with the state before and after; what it
// dispatches is reduced after the event it follows from.
TEST(Store, EffectsRunAfterTheReductionAndTheirEventsFollowIt) {
    struct Effects : StoreMiddleware<Counter> {
        // Set after construction, since the store takes the middleware in its constructor; it must
        // be in place before the first dispatch.
        Store<Counter>* store = nullptr;
        std::vector<std::pair<int, int>> seen;  // the totals before and after
        std::vector<int> inPlace;               // the store's state while the effect ran
        void reduced(const StoreEvent& event, const Counter& before, const Counter& after) override {
            seen.emplace_back(before.total, after.total);
            inPlace.push_back(store->state().total);
            // Only an amount of 1 is answered: Add(100) passes through here too, and answering it
            // as well would never end.
            if (const auto* add = event.as<Add>(); add && add->amount == 1) store->dispatch(Add(100));
        }
    };
    auto effects = std::make_shared<Effects>();
    Store<Counter> store(Counter{}, {effects});
    effects->store = &store;
    store.dispatch(Add(1));
    processEventsUntil([&] { return store.state().total == 101; });
    EXPECT_EQ(effects->seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 101}}));
    EXPECT_EQ(effects->inPlace, (std::vector<int>{1, 101}));
}

TEST(Store, SubscribersAreToldOfEachStateLaterAndNeverInsideDispatch) {
    Store<Counter> store(Counter{});
    QObject context;
    std::vector<int> seen;
    bool inDispatch = false;
    bool reentered = false;
    store.subscribe([&](const Counter& s) {
        reentered |= inDispatch;
        seen.push_back(s.total);
        if (s.total == 1) store.dispatch(Add(10));  // a subscriber that dispatches
    },
                    &context);
    inDispatch = true;
    store.dispatch(Add(1));
    inDispatch = false;
    EXPECT_TRUE(seen.empty());
    processEventsUntil([&] { return seen.size() >= 3; });
    EXPECT_FALSE(reentered);
    // The 0 is the state at the time of subscribing, delivered although the store has moved on to
    // 1; the subscriber's own Add(10) then makes 11.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11}));
}

TEST(Store, DispatchFromAWorkerIsReducedOnTheMainThread) {
    Store<Counter> store(Counter{});
    QObject context;
    std::vector<Qt::HANDLE> updateThreads;
    store.subscribe([&](const Counter&) { updateThreads.push_back(QThread::currentThreadId()); }, &context);
    std::thread worker([&] { store.dispatch(Add(4)); });
    // Joined first, so the total of 0 means that the event is waiting in the queue, not that the
    // worker has yet to send it.
    worker.join();
    EXPECT_EQ(store.state().total, 0);  // not yet: posted to the main thread
    processEventsUntil([&] { return store.state().total == 4 && updateThreads.size() == 2; });
    EXPECT_EQ(store.state().total, 4);
    ASSERT_EQ(updateThreads.size(), 2u);
    EXPECT_EQ(updateThreads.back(), QThread::currentThreadId());
}

TEST(Store, ASubscriptionEndsWithItsContext) {
    Store<Counter> store(Counter{});
    int calls = 0;
    {
        // Ends before any event is processed, so the calls for the initial state and for Add(1)
        // are both still due when the context goes.
        QObject context;
        store.subscribe([&](const Counter&) { ++calls; }, &context);
        store.dispatch(Add(1));
    }
    processPendingEvents();
    EXPECT_EQ(calls, 0);
    auto context = std::make_unique<QObject>();
    store.subscribe([&](const Counter&) { ++calls; }, context.get());
    // Here the context lives on and only the subscription is ended.
    store.unsubscribe(context.get());
    store.dispatch(Add(1));
    processPendingEvents();
    EXPECT_EQ(calls, 0);
}

namespace {

struct Echo : StoreEvent {
    int value;
    explicit Echo(int v) : value(v) {}
};

struct Reentrant;
// `react` is given no store, so the state reaches its own through this pointer, which the test
// sets before dispatching and clears at its end.
Store<Reentrant>* reentrantStore = nullptr;

struct Reentrant {
    std::vector<int> applied;
    void react(const StoreEvent& event) {
        auto echo = event.as<Echo>();
        if (!echo) return;
        applied.push_back(echo->value);
        // A side effect that reads the store and dispatches synchronously, as a widget signal would.
        if (echo->value == 1) {
            (void)reentrantStore->state();
            reentrantStore->dispatch(Echo(2));
        }
    }
};

}  // namespace

TEST(Store, AnEventDispatchedDuringAReductionIsReducedAfterItNotInsideIt) {
    Store<Reentrant> store(Reentrant{});
    reentrantStore = &store;
    store.dispatch(Echo(1));
    // Echo(2) was dispatched inside the reduction of Echo(1) and is still waiting; reduced in
    // place, it would show here already.
    EXPECT_EQ(store.state().applied, (std::vector<int>{1}));
    processEventsUntil([&] { return store.state().applied.size() == 2; });
    EXPECT_EQ(store.state().applied, (std::vector<int>{1, 2}));
    reentrantStore = nullptr;
}

TEST(Store, AWeakReferenceDispatchesOnTheMainThreadWhileTheStoreLives) {
    auto store = std::make_unique<Store<Counter>>(Counter{});
    WeakStore<Counter> weak = store->weak();
    std::thread worker([&] { weak.dispatch(Add(3)); });
    worker.join();
    processEventsUntil([&] { return store->state().total == 3; });
    EXPECT_EQ(store->state().total, 3);

    std::thread late([&] { weak.dispatch(Add(1)); });
    // The event is posted by the time the thread has ended, so it is queued when the store is
    // destroyed.
    late.join();
    store.reset();  // gone before the posted event reaches the main thread
    EXPECT_TRUE(weak.expired());
    processPendingEvents();  // must not touch the destroyed store
}
