/*
 * Follows windows through the global store as they open, close or die unannounced. Tests dispatch
 * windowOpened and windowClosed, then look at the state's active windows, at the recorded
 * analytics and at whether the window object still exists. Closing drops the entry at once but
 * deletes the object through a deferred delete, so tests send DeferredDelete events before they
 * check for that.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <new>

#include <thread>

#include "app/ApplicationEvents.h"
#include "app/GlobalState.h"
#include "app/ItemsMoved.h"
#include "app/ItemsTrashed.h"
#include "platform/Analytics.h"
#include "store/Store.h"
#include "support/EventLoop.h"

using namespace tavrin;

namespace screens {
// Neither type declares Q_OBJECT, so metaObject()->className() would say "QObject" for both. The
// reported name has to come from the C++ type, without its namespace: screens::InfoWindow gives
// "InfoWindow".
struct InfoWindow : QObject {};
struct ListWindow : QObject {};
}  // namespace screens

namespace {

struct Unrelated : StoreEvent {};

struct GlobalStateTest : ::testing::Test {
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    Store<GlobalState> store{GlobalState{}};

    void SetUp() override { Analytics::install(analytics); }
    void TearDown() override { Analytics::install(nullptr); }

    std::vector<QString> openedControllers() const {
        std::vector<QString> names;
        for (const auto& event : analytics->events()) {
            // Also checks the name of each event on the way. It must be EXPECT, as ASSERT can't be
            // used in a function that returns a value.
            EXPECT_EQ(event.name, "Window Opened");
            names.push_back(event.properties.value("controller"));
        }
        return names;
    }
};

}  // namespace

// The state keeps one entry per window, while analytics counts each opening: three announcements
// give two entries and three reports.
TEST_F(GlobalStateTest, OpeningTwiceKeepsOneMemberAndReportsBoth) {
    auto* info = new screens::InfoWindow;
    auto* list = new screens::ListWindow;
    store.dispatch(ApplicationEvents::windowOpened(info));
    store.dispatch(ApplicationEvents::windowOpened(info));
    store.dispatch(ApplicationEvents::windowOpened(list));

    EXPECT_EQ(store.state().activeWindows.size(), 2u);
    EXPECT_TRUE(store.state().isActive(info));
    EXPECT_EQ(openedControllers(), (std::vector<QString>{"InfoWindow", "InfoWindow", "ListWindow"}));
}

TEST_F(GlobalStateTest, ClosingReleasesTheControllerAndOtherEventsChangeNothing) {
    QPointer<QObject> info = new screens::InfoWindow;
    // Lives on the stack, so closing a window that was never opened must not schedule its
    // deletion.
    screens::ListWindow neverOpened;
    store.dispatch(ApplicationEvents::windowOpened(info));
    // Forgets the opening, so that the checks below see only what later events report.
    analytics->clear();

    store.dispatch(ApplicationEvents::windowClosed(&neverOpened));
    store.dispatch(Unrelated());
    store.dispatch(ItemsMoved({}));
    store.dispatch(ItemsTrashed({}, std::nullopt));
    EXPECT_TRUE(store.state().isActive(info));
    EXPECT_TRUE(analytics->events().empty());

    store.dispatch(ApplicationEvents::windowClosed(info));
    EXPECT_TRUE(store.state().activeWindows.empty());
    EXPECT_TRUE(analytics->events().empty());
    ASSERT_FALSE(info.isNull());  // not deleted inside the handler that announced the closing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(info.isNull());
}

TEST_F(GlobalStateTest, AControllerDeletedElsewhereIsNotDeletedAgain) {
    auto* info = new screens::InfoWindow;
    {
        Store<GlobalState> local{GlobalState{}};
        local.dispatch(ApplicationEvents::windowOpened(info));
        // The store is not told, so its entry now refers to a dead object and is still counted
        // until the store itself goes at the end of this block.
        delete info;
        EXPECT_EQ(local.state().activeWindows.size(), 1u);
    }
    // Runs deletions that are still pending: a second one for the window would strike here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(GlobalStateTest, AnAnnouncementFromAWorkerReachesSubscribersOnTheMainThread) {
    auto* info = new screens::InfoWindow;
    QObject context;
    bool seenOnMain = false;
    store.subscribe([&](const GlobalState& state) {
        if (state.isActive(info)) seenOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
    },
                    &context);
    std::thread worker([&] { store.dispatch(ApplicationEvents::windowOpened(info)); });
    // Joining first shows that the dispatch returns without waiting for the main thread, which
    // runs the subscriber only in the loop below.
    worker.join();
    EXPECT_TRUE(processEventsUntil([&] { return seenOnMain; }));
}

TEST_F(GlobalStateTest, AControllerDeletedBeforeItsClosingIsDroppedAndItsAddressServesANewOne) {
    // Two controllers, one after the other, in the same memory: what an allocator may well do.
    void* memory = ::operator new(sizeof(screens::InfoWindow));
    auto* first = new (memory) screens::InfoWindow;
    store.dispatch(ApplicationEvents::windowOpened(first));
    first->~InfoWindow();  // deleted without announcing its closing
    // The address is still in the state, so a plain comparison of pointers would wrongly say yes.
    EXPECT_FALSE(store.state().isActive(first));
    EXPECT_FALSE(store.state().hasActiveWindows());

    QPointer<QObject> second = new (memory) screens::InfoWindow;
    store.dispatch(ApplicationEvents::windowOpened(second));
    EXPECT_TRUE(store.state().isActive(second));
    EXPECT_EQ(store.state().activeWindows.size(), 1u);  // the dead entry went when the next one came
    EXPECT_TRUE(store.state().hasActiveWindows());

    store.dispatch(ApplicationEvents::windowClosed(second));
    EXPECT_TRUE(store.state().activeWindows.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());  // released, and so deleted, like any other
}

TEST_F(GlobalStateTest, DeadEntriesGoAtTheNextAnnouncement) {
    auto* gone = new screens::InfoWindow;
    auto* list = new screens::ListWindow;
    store.dispatch(ApplicationEvents::windowOpened(gone));
    store.dispatch(ApplicationEvents::windowOpened(list));
    delete gone;
    // The size still counts the dead entry, whereas hasActiveWindows() needs a living one, here
    // list.
    EXPECT_EQ(store.state().activeWindows.size(), 2u);
    EXPECT_TRUE(store.state().hasActiveWindows());

    // Two entries go with one announcement: list because it closes, and gone because it is dead.
    store.dispatch(ApplicationEvents::windowClosed(list));
    EXPECT_TRUE(store.state().activeWindows.empty());
    EXPECT_FALSE(store.state().hasActiveWindows());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
