#pragma once

// What the list window benchmarks share: an offscreen application and a shown list window, given
// a file of paths as their one argument.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GlobalState.h"
#include "PathLines.h"
#include "list_window/ui/ListWindow.h"
#include "store/Store.h"

namespace tavrin::bench {

// Runs the event loop until `done`, noting the longest time the main thread gave no turn to a
// timer that asks every 10 ms: how long the window would have stood frozen.
template <typename Done>
qint64 runUntil(Done done) {
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestPause = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestPause = std::max(longestPause, sinceTick.elapsed());
        sinceTick.restart();
    });
    ticks.start(10);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return std::max(longestPause, sinceTick.elapsed());
}

// Calls `run(window, outline, lines)` with a shown, empty list window and the lines of the file
// named by the one argument; answers what `run` answers, or 2 for a wrong call.
template <typename Run>
int withListWindow(int argc, char** argv, Run run) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATHS\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<std::string> lines = linesOf(argv[1]);
    Store<GlobalState> global{GlobalState{}};
    auto* window = new list::ListWindow(&global);
    window->show();
    auto* outline = window->findChild<QTreeView*>("outlineView");
    QCoreApplication::processEvents();
    return run(*window, *outline, lines);
}

}  // namespace tavrin::bench
