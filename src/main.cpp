#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <QThreadPool>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controls/CheckBoxAccessibility.h"
#include "app/CommandLine.h"
#include "app/OpenFilesRequest.h"
#include "app/WindowOpeners.h"
#include "app/ui/ShellServices.h"
#include "app/ui/AppDelegate.h"
#include "app/ui/ApplicationService.h"
#include "find_window/ui/FindWindowOpener.h"
#include "info_window/ui/InfoWindow.h"
#include "info_window/ui/InfoWindowOpener.h"
#include "list_window/AddItems.h"
#include "list_window/ui/ListWindow.h"
#include "list_window/ui/ListWindowOpener.h"
#include "main_menu/MenuWindow.h"
#include "platform/AppIdentity.h"
#include "utilities/Dispatch.h"
#include "preferences_window/ui/PreferencesWindowOpener.h"
#include "rename/ui/RenameWindowOpener.h"
#include "platform/Log.h"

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

std::vector<std::string> argumentsOf(int argc, char** argv) { return {argv, argv + argc}; }

// Prints the help or the version text and answers true; answers false for any other request.
bool printedText(const CommandLine& commandLine) {
    if (commandLine.request != CommandLine::Request::help && commandLine.request != CommandLine::Request::version) {
        return false;
    }
    std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication::setApplicationName(AppIdentity::name);
    QApplication::setApplicationVersion(TAVRIN_VERSION);
    // Help and version need no display: answered before the application connects to one. Other
    // requests wait until Qt has taken out the options it reads itself ("-platform", "-style").
    if (printedText(CommandLine::parse(argumentsOf(argc, argv)))) return 0;

    QApplication app(argc, argv);  // takes out the arguments that Qt itself reads
    QApplication::setOrganizationDomain("tavrin.org");
    QApplication::setDesktopFileName(AppIdentity::identifier);
    QApplication::setWindowIcon(QIcon(":/TavrinIcon"));
    // The window holding only the menu stands in for the menu bar: closing other windows never quits.
    QApplication::setQuitOnLastWindowClosed(false);
    quitOnTerminationSignals(app);
    CheckBoxAccessibility::install();
    ShellServices::install();  // alerts, open panels and the file manager behind the commands
    info::installInfoWindowOpener();
    rename::installRenameWindowOpener();
    preferences::installPreferencesWindowOpener();
    list::installListWindowOpener();
    find::installFindWindowOpener();
    // A find window's results for the front list: the list window activated last takes them.
    WindowOpeners::shared().addToFrontList = [](const std::vector<Path>& items) {
        AppDelegate* delegate = AppDelegate::shared();
        auto* front = delegate != nullptr ? delegate->frontController<list::ListWindow>() : nullptr;
        if (front == nullptr) return false;
        front->store().perform(list::AddItems(items));
        return true;
    };

    auto menuWindow = std::make_unique<MenuWindow>();
    MenuWindow* menu = menuWindow.get();
    AppDelegate delegate(std::move(menuWindow));
    menu->filesDropped = [&delegate](const std::vector<std::string>& paths) { delegate.openHandedFiles(paths); };
    delegate.initializeLogging();  // before the arguments are read, so that what they give rise to is logged
    const CommandLine commandLine = CommandLine::parse(argumentsOf(argc, argv));
    if (printedText(commandLine)) return 0;
    if (commandLine.request == CommandLine::Request::invalid) {
        LOG_WARNING("unusable command line: " + commandLine.text);
        std::fprintf(stderr, "%s: %s\n", AppIdentity::name, commandLine.text.toLocal8Bit().constData());
        return 1;
    }
    const auto paths = OpenFilesRequest::pathsFromArguments(commandLine.items);
    const std::unique_ptr<ApplicationService> service = ApplicationService::claim(
        {[&delegate](const std::vector<std::string>& handed, const std::optional<DropKeys>& held) {
             delegate.openHandedFiles(handed, held);
         },
         [&delegate] { delegate.activate(); }});
    // Another Tavrin has the name: it takes the files and the keys held now, and this one ends. Should
    // it not answer, this process opens them itself.
    if (!service && !paths.empty() && ApplicationService::handOver(paths, delegate.heldKeys())) return 0;
    if (!paths.empty()) delegate.openFiles(paths);
    if (commandLine.startedByBus) delegate.awaitActivation();
    delegate.applicationDidFinishLaunching();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    const int status = QApplication::exec();
    // Work still on the background queue (reading an item for its window, a folder's size) uses the
    // log and caches that end with the process: it finishes first, and what has not started is dropped.
    Dispatch::backgroundQueue().clear();
    Dispatch::backgroundQueue().waitForDone();
    return status;
}
