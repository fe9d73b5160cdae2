// Types into a rename dialog (offscreen) over many items, key by key as a user does, and prints
// the longest time the main thread spent on one event meanwhile, in milliseconds: every keystroke
// rebuilds the dialog's count, warning and preview.
//   bench_rename-window generate FOLDER COUNT    makes COUNT empty files in FOLDER
//   bench_rename-window FOLDER                   opens the dialog over every file of FOLDER
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "EventTiming.h"
#include "app/GlobalState.h"
#include "files/FileSystems.h"
#include "files/Path.h"
#include "rename/ui/RenameDialog.h"
#include "store/Store.h"
#include "utilities/Dispatch.h"

using namespace tavrin;
using namespace tavrin::rename;

namespace {

int generate(const char* folder, int count) {
    std::filesystem::create_directories(folder);
    const char* words[] = {"photo", "report", "invoice", "draft", "scan", "notes", "track", "clip"};
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/%s_%06d.txt", folder, words[i % 8], i);
        const int fd = ::open(name, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0) return 1;
        ::close(fd);
    }
    return 0;
}

// Runs the event loop until `done` holds; false after a minute.
template <typename Done>
bool runUntil(Done done) { return bench::runEventsUntil(done, 5); }

// Lets the event loop run for `ms` milliseconds.
void runFor(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One key pressed and let go in `field`, through the application's event queue.
void press(QLineEdit* field, QChar character) {
    const int key = character.toUpper().unicode();
    QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(character)));
    QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(character)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "generate") == 0) return generate(argv[2], std::atoi(argv[3]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s generate FOLDER COUNT | %s FOLDER\n", argv[0], argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::TimedApplication<QApplication> app(argc, argv);

    std::vector<Path> items;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        items.emplace_back(FileSystems::defaultFileSystem(), Path::fileUrl(entry.path().string()));
    }
    Store<GlobalState> globalStore{GlobalState{}};
    auto* dialog = new RenameDialog(
        items, [](const RenamingStrategyPtr&, const std::vector<Path>&) { return RenameOutcome::success(); },
        &globalStore);
    dialog->show();
    auto* pattern = dialog->findChild<QLineEdit*>(QStringLiteral("nameValue"));
    auto* replacement = dialog->findChild<QLineEdit*>(QStringLiteral("replacementValue"));
    auto* preview = dialog->findChild<QTableView*>(QStringLiteral("previewTable"));
    const auto rows = [&] { return size_t(preview->model()->rowCount()); };
    if (!runUntil([&] { return dialog->store().state().items.kindsKnown() && rows() == items.size(); })) return 1;
    runFor(200);

    app.longestEvent = 0;
    for (const auto& [field, text] : {std::pair{pattern, QStringLiteral("photo")}, {replacement, QStringLiteral("image")}}) {
        field->setFocus();
        for (const QChar character : text) {
            press(field, character);
            runFor(40);  // a quick typist
        }
    }
    // Until the last preview is in: every new name worked out for the last rule.
    const auto expected = [&](int row) {
        const QString name = preview->model()->index(row, 0).data().toString();
        return name.startsWith(QLatin1String("photo")) ? QStringLiteral("image") + name.mid(5) : name;
    };
    const int lastRow = int(rows()) - 1;
    const bool typed = pattern->text() == QLatin1String("photo") && replacement->text() == QLatin1String("image");
    const bool settled = typed && runUntil([&] {
                             return preview->model()->index(0, 2).data().toString() == expected(0) &&
                                    preview->model()->index(lastRow, 2).data().toString() == expected(lastRow);
                         });
    runFor(200);
    std::printf("items=%zu settled=%d longest-main-thread-pause-ms=%.1f\n", items.size(), settled ? 1 : 0,
                double(app.longestEvent) / 1e6);
    delete dialog;
    Dispatch::backgroundQueue().waitForDone();
    return settled ? 0 : 1;
}
