// A find window's search as the user runs it, offscreen: from Search until the last hit is in the
// window's results and handed on to a new list window, through the store and the search command,
// with the main thread's longest stall (the longest it spent on one event) meanwhile.
// `driver generate ROOT` makes the tree; `driver ROOT` searches it for names ending in ".txt" and
// prints "hits=<n> seconds=<s> first=<s> stall=<ms>" (first: when the first batch reached the store).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "EventTiming.h"
#include "SearchBench.h"
#include "app/WindowOpeners.h"
#include "find_window/FindWindowCommands.h"
#include "find_window/FindWindowEvents.h"
#include "find_window/FindWindowStore.h"
#include "store/Store.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

// Sees the first batch reach the store.
struct FirstBatch : StoreMiddleware<FindWindowState> {
    const QElapsedTimer& clock;
    qint64 at = -1;
    explicit FirstBatch(const QElapsedTimer& clock) : clock(clock) {}
    void process(const StoreEvent& event, const FindWindowState&) override {
        if (at < 0 && event.is<SearchResultsUpdated>()) at = clock.nsecsElapsed();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return bench::generateTree(argv[2], false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [generate] ROOT\n", argv[0]);
        return 2;
    }
    // The window searches the home folder: here, the generated tree.
    ::setenv("HOME", argv[1], 1);
    bench::TimedApplication<QCoreApplication> app(argc, argv);

    QElapsedTimer clock;
    std::vector<Path> listed;  // kept, as the list window keeps what it is given
    qint64 finished = -1;
    WindowOpeners::shared().list = [&](const std::vector<Path>& items) {
        finished = clock.nsecsElapsed();
        listed = items;
        QCoreApplication::quit();
    };
    auto first = std::make_shared<FirstBatch>(clock);
    const auto store = makeFindWindowStore({first});
    store->dispatch(SearchLocationUpdated(SearchLocation::home()));
    store->dispatch(NameCriterionUpdated(true, NameSearchOption::EndsWith{{".txt"}}, true, false));

    QTimer::singleShot(0, [&] {
        app.longestEvent = 0;
        clock.start();
        store->perform(ExecuteSearch());
    });
    QCoreApplication::exec();
    std::printf("hits=%zu seconds=%.4f first=%.4f stall=%.1f\n", listed.size(), double(finished) / 1e9,
                double(first->at) / 1e9, double(app.longestEvent) / 1e6);
    return finished < 0 ? 1 : 0;
}
