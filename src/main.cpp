#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "app/OpenFilesRequest.h"
#include "app/ui/ShellServices.h"
#include "app/ui/AppDelegate.h"
#include "list_window/ui/ListWindowOpener.h"
#include "main_menu/MenuWindow.h"
#include "platform/AppIdentity.h"

using namespace tavrin;

namespace {

int terminationPipe[2] = {-1, -1};

void requestTermination(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so that the application quits as from its menu.
void quitOnTerminationSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0) return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = requestTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // takes out the arguments that Qt itself reads
    QApplication::setApplicationName(AppIdentity::name);
    QApplication::setApplicationVersion(TAVRIN_VERSION);
    QApplication::setOrganizationDomain("tavrin.org");
    QApplication::setDesktopFileName(AppIdentity::identifier);
    QApplication::setWindowIcon(QIcon(":/TavrinIcon"));
    // The window holding only the menu stands in for the menu bar: closing other windows never quits.
    QApplication::setQuitOnLastWindowClosed(false);
    quitOnTerminationSignals(app);
    ShellServices::install();  // alerts, open panels and the file manager behind the commands
    list::installListWindowOpener();

    AppDelegate delegate(std::make_unique<MenuWindow>());
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto paths = OpenFilesRequest::pathsFromArguments(arguments);
    if (!paths.empty()) delegate.openFiles(paths);
    delegate.applicationDidFinishLaunching();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    return QApplication::exec();
}
