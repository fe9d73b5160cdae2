// Opens an info window (offscreen) on a folder, as a drop would, and prints how long it took to
// show the folder and to show its size: "<seconds to shown> <seconds to size> <bytes>".
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QThreadPool>

#include <cstdio>

#include "EventTiming.h"
#include "files/FileSystems.h"
#include "files/Path.h"
#include "info_window/ui/InfoWindow.h"
#include "info_window/ui/InfoWindowOpener.h"
#include "info_window/ui/KnownSizes.h"
#include "utilities/Dispatch.h"

using namespace tavrin;

namespace {

// Runs the event loop until `done` holds; false after a minute.
template <typename Done>
bool runUntil(Done done) { return bench::runEventsUntil(done, 1); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Path folder(FileSystems::defaultFileSystem(), Path::fileUrlForItem(argv[1]));

    QElapsedTimer clock;
    clock.start();
    info::InfoWindow* window = info::openInfoWindow({folder});
    if (window == nullptr) return 1;
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("nameField"));
    auto* size = window->findChild<QLabel*>(QStringLiteral("totalSizeField"));
    if (!runUntil([&] { return window->isVisible() && name->text() == folder.name(); })) return 1;
    const double shown = double(clock.nsecsElapsed()) / 1e9;
    if (!runUntil([&] { return size->text().contains(QStringLiteral("bytes used")); })) return 1;
    const double sized = double(clock.nsecsElapsed()) / 1e9;

    const auto bytes = info::KnownSizes::shared().cache().value(folder);
    std::printf("%.6f %.6f %lld\n", shown, sized, bytes ? static_cast<long long>(bytes->actual) : -1LL);
    window->close();
    Dispatch::backgroundQueue().waitForDone();
    return 0;
}
