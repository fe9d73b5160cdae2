// Opens an info window (offscreen) on a folder, as a drop would, and prints how long it took to
// show the folder and to show its size, and the longest pause of the main thread from the opening
// until the size is shown: "<seconds to shown> <seconds to size> <bytes> <pause ms>".
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

#include "EventTiming.h"
#include "files/FileSystems.h"
#include "files/Path.h"
#include "info_window/ui/InfoWindow.h"
#include "info_window/ui/InfoWindowOpener.h"
#include "info_window/ui/KnownSizes.h"
#include "utilities/Dispatch.h"

using namespace tavrin;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::TimedApplication<QApplication> app(argc, argv);
    const Path folder(FileSystems::defaultFileSystem(), Path::fileUrlForItem(argv[1]));

    // The opening itself is timed as one pause: it runs on the main thread, as a drop's does.
    QElapsedTimer clock;
    clock.start();
    info::InfoWindow* window = info::openInfoWindow({folder});
    if (window == nullptr) return 1;
    const double opening = double(clock.nsecsElapsed()) / 1e6;
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("nameField"));
    auto* size = window->findChild<QLabel*>(QStringLiteral("totalSizeField"));
    double shown = -1;
    const double pause = bench::longestPauseUntil([&] {
        if (shown < 0 && window->isVisible() && name->text() == folder.name()) shown = double(clock.nsecsElapsed()) / 1e9;
        return shown >= 0 && size->text().contains(QStringLiteral("bytes used"));
    });
    if (pause < 0) return 1;
    const double sized = double(clock.nsecsElapsed()) / 1e9;

    const auto bytes = info::KnownSizes::shared().cache().value(folder);
    std::printf("%.6f %.6f %lld %.1f\n", shown, sized, bytes ? static_cast<long long>(bytes->actual) : -1LL,
                std::max(opening, pause));
    window->close();
    Dispatch::backgroundQueue().waitForDone();
    return 0;
}
