#pragma once

// What the list window benchmarks share: an offscreen application and a shown list window, given
// a file of paths as their one argument.
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "EventTiming.h"
#include "app/GlobalState.h"
#include "PathLines.h"
#include "list_window/ui/ListWindow.h"
#include "store/Store.h"

namespace tavrin::bench {

// Runs the event loop until `done`, answering the longest pause of the main thread meanwhile, in
// milliseconds (see longestPauseUntil).
template <typename Done>
double runUntil(Done done) { return longestPauseUntil(done); }

// Calls `run(window, outline, lines)` with a shown, empty list window and the lines of the file
// named by the one argument; answers what `run` answers, or 2 for a wrong call.
template <typename Run>
int withListWindow(int argc, char** argv, Run run) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATHS\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication<QApplication> app(argc, argv);
    const std::vector<std::string> lines = linesOf(argv[1]);
    Store<GlobalState> global{GlobalState{}};
    auto* window = new list::ListWindow(&global);
    window->show();
    auto* outline = window->findChild<QTreeView*>("outlineView");
    QCoreApplication::processEvents();
    return run(*window, *outline, lines);
}

}  // namespace tavrin::bench
