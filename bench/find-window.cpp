// A find window's search as the user runs it, offscreen: from Search in a shown find window until
// the last hit is shown in the window the results go to, through the window's store, the search
// command and the application's own window openers, with the main thread's longest pause
// meanwhile.
//   driver generate ROOT         makes the tree
//   driver ROOT list             searches ROOT for names ending in ".txt"; the search runs to its
//                                end and its hits go to a new list window, as they always do then
//   driver ROOT info LIMIT       the same with Show Results set to the info window and the result
//                                limit at LIMIT: the search ends at the limit, and that many hits
//                                go to one info window, as the window's store ends a search there
// Prints the POSIX path of every hit the window holds, one per line, then on standard error
// "hits=<n> seconds=<s> first=<s> pause=<ms>" (first: when the find window's state first held a
// hit; pause: the longest the main thread gave no turn to a timer asking every millisecond).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EventTiming.h"
#include "SearchBench.h"
#include "find_window/FindWindowCommands.h"
#include "find_window/FindWindowEvents.h"
#include "find_window/FindWindowStore.h"
#include "find_window/ui/FindWindow.h"
#include "info_window/ui/InfoWindow.h"
#include "info_window/ui/InfoWindowOpener.h"
#include "list_window/ui/ListWindow.h"
#include "list_window/ui/ListWindowOpener.h"
#include "controls/Outlets.h"
#include "store/Store.h"

using namespace tavrin;
using namespace tavrin::find;

namespace {

// Hears the find window's states: when the first hit came, and how many the search found once
// it has ended.
struct SearchWatch : StoreSubscriber<FindWindowState> {
    const QElapsedTimer& clock;
    qint64 firstAt = -1;
    size_t found = 0;
    bool ended = false;
    explicit SearchWatch(const QElapsedTimer& clock) : clock(clock) {}
    void update(const FindWindowState& state) override {
        if (state.currentSearch) {
            found = state.currentSearch->results.size();
            if (found > 0 && firstAt < 0) firstAt = clock.nsecsElapsed();
        } else if (found > 0) {
            ended = true;
        }
    }
};

// Chooses the pop-up's item tagged `tag`, as a click would.
void choose(QComboBox& popup, int tag) {
    for (int index = 0; index < popup.count(); ++index) {
        if (Outlets::itemTag(popup, index) != tag) continue;
        popup.setCurrentIndex(index);
        Q_EMIT popup.activated(index);
    }
}

template <typename Window>
Window* openWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) return window;
    }
    return nullptr;
}

// The hits a list window shows, once every one is in its outline.
std::optional<std::vector<Path>> listed(size_t expected) {
    auto* window = openWindow<list::ListWindow>();
    if (!window) return std::nullopt;
    const auto* outline = window->findChild<QTreeView*>(QStringLiteral("outlineView"));
    if (!outline || size_t(outline->model()->rowCount()) != expected || expected == 0) return std::nullopt;
    std::vector<Path> items;
    for (const auto& row : *window->store().state().rows) items.push_back(row->source());
    return items;
}

// The hits an info window holds, once it shows the first of them.
std::optional<std::vector<Path>> shownInInfo() {
    auto* window = openWindow<info::InfoWindow>();
    if (!window) return std::nullopt;
    const auto* name = window->findChild<QLineEdit*>(QStringLiteral("nameField"));
    const std::optional<Path> shown = window->store().state().displayedPath();
    if (!name || !shown || name->text() != shown->name()) return std::nullopt;
    return window->store().state().paths;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "generate") == 0) return bench::generateTree(argv[2], false);
    const bool toList = argc == 3 && std::strcmp(argv[2], "list") == 0;
    const bool toInfo = argc == 4 && std::strcmp(argv[2], "info") == 0 && std::atoi(argv[3]) > 0;
    if (!toList && !toInfo) {
        std::fprintf(stderr, "usage: %s generate ROOT | %s ROOT list | %s ROOT info LIMIT\n", argv[0], argv[0], argv[0]);
        return 2;
    }
    // The hits go to standard output alone: what the application logs goes to standard error.
    std::fflush(stdout);
    FILE* hitsOut = ::fdopen(::dup(1), "w");
    ::dup2(2, 1);
    if (!hitsOut) return 1;
    // The window searches the home folder: here, the generated tree.
    ::setenv("HOME", argv[1], 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::TimedApplication<QApplication> app(argc, argv);
    list::installListWindowOpener();
    info::installInfoWindowOpener();

    auto* window = new FindWindow();
    window->show();
    Store<FindWindowState>& store = window->store();
    QElapsedTimer clock;
    SearchWatch watch(clock);
    QObject context;
    store.subscribe(&watch, &context);
    store.dispatch(SearchLocationUpdated(SearchLocation::home()));
    store.dispatch(NameCriterionUpdated(true, NameSearchOption::EndsWith{{".txt"}}, true, false));
    if (toInfo) {
        // The pop-up's limits stop at 10,000: this one goes to the store as the pop-up sends one.
        if (auto* popup = window->findChild<QComboBox*>(QStringLiteral("resultActionPopup"))) {
            choose(*popup, int(ResultAction::infoWindow));
        }
        store.dispatch(MaxResultsUpdated(std::atoi(argv[3])));
    }
    QCoreApplication::processEvents();

    // The pause is watched for a while after the window shows the hits, for the work they leave.
    std::optional<std::vector<Path>> hits;
    qint64 shownAt = -1;
    QTimer::singleShot(0, [&] {
        clock.start();
        store.perform(ExecuteSearch());
    });
    const double pause = bench::longestPauseUntil([&] {
        if (!clock.isValid()) return false;
        if (shownAt < 0) {
            hits = toList ? (watch.ended ? listed(watch.found) : std::nullopt) : shownInInfo();
            if (hits) shownAt = clock.nsecsElapsed();
        }
        return shownAt >= 0 && clock.nsecsElapsed() - shownAt > 300'000'000;
    });
    const double seconds = double(shownAt) / 1e9;
    if (pause < 0 || !hits) return 1;

    std::string out;
    for (const Path& hit : *hits) {
        out += hit.posixPathView();
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), hitsOut);
    std::fflush(hitsOut);
    std::fprintf(stderr, "hits=%zu seconds=%.4f first=%.4f pause=%.1f\n", hits->size(), seconds,
                 double(watch.firstAt) / 1e9, pause);
    std::_Exit(0);  // the windows' own ending is no part of the benchmark
}
