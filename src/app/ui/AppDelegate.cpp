/*
 * Decides what a launch or a request from the desktop leads to, and serves the application-wide
 * menu items. openFiles only records a drop launch, which applicationDidFinishLaunching carries
 * out, while openHandedFiles chooses and runs one at once. awaitingActivation_ puts the start-up
 * action off until activate, and files handed over meanwhile cancel it. Emptying the Trash counts
 * in the background, asks on the main thread and removes in the background again.
 */
#include "app/ui/AppDelegate.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "app/AppPreferences.h"
#include "app/CommandFailure.h"
#include "app/DropActionChoice.h"
#include "app/DropKeys.h"
#include "app/GlobalCommands.h"
#include "app/GlobalStore.h"
#include "app/KeyboardState.h"
#include "app/ModifierKeys.h"
#include "app/PathListText.h"
#include "app/StartupAction.h"
#include "app/ui/HeldKeysFilter.h"
#include "platform/Alerts.h"
#include "platform/AnalyticsClient.h"
#include "platform/Localizable.h"
#include "utilities/Dispatch.h"
#include "platform/Log.h"
#include "platform/NoKeysHeld.h"
#include "platform/TrashMaintenance.h"
#include "platform/UserDefaults.h"
#include "platform/ui/SessionBusFileManager.h"
#include "platform/ui/X11KeySource.h"
#include "files/FileSystems.h"
#include "utilities/ui/MenuItems.h"

namespace tavrin {

namespace {

// Does not own the delegate: the constructor sets it and the destructor clears it.
AppDelegate* sharedDelegate = nullptr;

}  // namespace

AppDelegate::Services AppDelegate::Services::platform() {
    Services services;
    services.keys = []() -> std::unique_ptr<KeySource> {
        // Only an X11 session lets a program read keys it has no focus for.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // A failed connection falls through to the source that reports no keys, so the caller
            // gets a usable source on this path too.
            if (auto keys = X11KeySource::connect()) return keys;
        }
        return std::make_unique<NoKeysHeld>();
    };
    services.modifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    services.fileManager = std::make_shared<SessionBusFileManager>();
    services.trashes = [] { return TrashDirectory::existing(); };
    services.logFolder = LoggingSetup::defaultFolder();
    return services;
}

// The log folder is read from services_, not from the parameter, which has been moved from by
// then. This relies on services_ being declared before logging_ in the class.
AppDelegate::AppDelegate(std::unique_ptr<QMainWindow> menuWindow, Services services)
    : store(GlobalStore::shared()),
      services_(std::move(services)),
      logging_(services_.logFolder),
      menuWindow_(std::move(menuWindow)) {
    sharedDelegate = this;
    connectCloseItem(mainMenu());
}

AppDelegate::~AppDelegate() {
    // Cleared only if it still points here, so destroying an older delegate leaves a newer one
    // registered.
    if (sharedDelegate == this) sharedDelegate = nullptr;
    // The global client is removed only by a delegate that started one itself.
    if (analytics_) Analytics::install(nullptr);
}

AppDelegate* AppDelegate::shared() { return sharedDelegate; }

QMenuBar* AppDelegate::mainMenu() const { return menuWindow_->menuBar(); }

// Services left empty are allowed: without a key source the characters stay none, and without a
// modifier reader no modifier counts as held.
DropKeys AppDelegate::heldKeys() const {
    std::optional<QString> characters;
    if (auto keys = services_.keys ? services_.keys() : nullptr) characters = keyboardState(*keys);
    return DropKeys{characters, ModifierKeys::from(services_.modifiers ? services_.modifiers() : Qt::NoModifier)};
}

// Only chooses and reads, without storing or running anything, so that the recorded launch and the
// immediate one share the same rules.
AppDelegate::DropLaunch AppDelegate::chooseDropLaunch(const std::vector<std::string>& paths, const DropKeys& held) {
    LOG_DEBUG("keyboard state: " + held.description());
    const DropAction action = DropActionChoice::choose(held, UserDefaults::standard());
    std::vector<Path> items;
    items.reserve(paths.size());
    // Held as they are at launch: the windows they open act on these items only.
    for (const auto& path : paths) items.push_back(Path(FileSystems::defaultFileSystem(), Path::fileUrlForItem(path)).held());
    LOG_INFO("final action [" + action.rawValue() + "] with paths [" + pathListText(items) + "]");
    return DropLaunch{action, std::move(items)};
}

void AppDelegate::openFiles(const std::vector<std::string>& paths) {
    initializeLogging();
    // The keys are read before the filter below starts. A second call overwrites the first
    // request, so only the latest files are opened when launching finishes.
    dropLaunch_ = chooseDropLaunch(paths, heldKeys());
    // The keys that chose the action type nothing into the windows it opens.
    HeldKeysFilter::start(services_.keys);
}

void AppDelegate::openHandedFiles(const std::vector<std::string>& paths, const std::optional<DropKeys>& held) {
    // An empty request changes nothing; in particular, a start-up action that is still waiting
    // goes on waiting.
    if (paths.empty()) return;
    initializeLogging();
    awaitingActivation_ = false;  // what was handed over is what the launch was for
    // Kept in locals and not in dropLaunch_, which goes on holding what openFiles recorded.
    const auto [action, items] = chooseDropLaunch(paths, held ? *held : heldKeys());
    // Started before the action runs, so that the filter is in place when the first window opens.
    HeldKeysFilter::start(services_.keys);
    LOG_INFO("drop launch detected. action=" + action.rawValue() + " paths=" + pathListText(items));
    action.execute(items, store);
}

void AppDelegate::activate() {
    if (awaitingActivation_) {
        // Cleared before the action runs, so the start-up action runs once: the first activation
        // starts it, and the second brings a window forward.
        awaitingActivation_ = false;
        runStartupAction();
        return;
    }
    const std::vector<QWidget*> windows = activationOrder_.frontToBack();
    // With no window in the activation order, the menu window is the one brought forward.
    QWidget* front = windows.empty() ? menuWindow_.get() : windows.front();
    front->raise();
    front->activateWindow();
}

// Does nothing when the preference is unset or holds a value that StartupAction does not
// recognise.
void AppDelegate::runStartupAction() {
    if (const auto startup = UserDefaults::standard().string(AppPreferences::startupAction)) {
        if (const auto action = StartupAction::fromRawValue(*startup)) action->execute(store);
    }
}

void AppDelegate::applicationDidFinishLaunching() {
    analytics_ = AnalyticsClient::start(UserDefaults::standard().string(AnalyticsClient::secretSetting),
                                        {AnalyticsClient::Service::crashes, AnalyticsClient::Service::analytics});
    // There may be no client; then nothing is installed and the launch goes on without analytics.
    if (analytics_) {
        analytics_->setTransmissionInterval(std::chrono::seconds(30));
        Analytics::install(analytics_);
    }
    initializeLogging();
    LOG_INFO("Application startup complete");
    connectCloseItem(mainMenu());

    // One of three outcomes: recorded files run their action and no start-up action; a launch
    // waiting for the bus runs nothing yet; any other launch runs the start-up action now.
    if (dropLaunch_) {
        const auto& [action, paths] = *dropLaunch_;
        LOG_INFO("drop launch detected. action=" + action.rawValue() + " paths=" + pathListText(paths));
        action.execute(paths, store);
    } else if (!awaitingActivation_) {
        runStartupAction();
    }
    // Watched only now, so that the menu window does not flash up before the first window.
    store.subscribe([this](const GlobalState& state) { showMenuWindowWhileNoOtherIsOpen(state); }, menuWindow_.get());
}

void AppDelegate::applicationWillTerminate() { LOG_DEBUG("application will terminate"); }

void AppDelegate::initializeLogging() {
    // Debug logs stay off while the preference is unset.
    logging_.run(UserDefaults::standard().boolean(AppPreferences::debugLogs).value_or(false));
}

void AppDelegate::connectCloseItem(QMenuBar* menuBar) {
    if (QAction* close = MenuItems::find(menuBar, "menuFile", "actionClose")) {
        // Both the constructor and the end of launching come through here. The unique connection
        // keeps a repeated call for the same item from closing two windows on one click, and it
        // needs a member function pointer, as a lambda cannot be compared.
        connect(close, &QAction::triggered, this, &AppDelegate::performClose, Qt::UniqueConnection);
    }
}

void AppDelegate::performClose() {
    // Null when no window of this application is active, in which case there is nothing to close.
    QWidget* window = QApplication::activeWindow();
    // The stand-in for the menu bar is not a window to close.
    if (window != nullptr && window != menuWindow_.get()) window->close();
}

void AppDelegate::showMenuWindowWhileNoOtherIsOpen(const GlobalState& state) {
    menuWindow_->setVisible(!state.hasActiveWindows());
}

void AppDelegate::showTRInfo() { store.perform(GlobalCommands<GlobalState>::fileInfo()); }

void AppDelegate::showFinderInfo() { store.perform(GlobalCommands<GlobalState>::finderInfo()); }

void AppDelegate::showPreferences() { store.perform(GlobalCommands<GlobalState>::showPreferences()); }

void AppDelegate::openOrFocusOnFindWindow() { store.perform(GlobalCommands<GlobalState>::showSearch()); }

namespace {

// The mount points of the volumes left out, for the user: "“/mnt/share”, “/media/disk”".
QString quotedList(const std::vector<std::string>& mountPoints) {
    QStringList quoted;
    for (const std::string& mountPoint : mountPoints) {
        quoted << QStringLiteral("\u201C") + QString::fromStdString(mountPoint) + QStringLiteral("\u201D");
    }
    return quoted.join(QStringLiteral(", "));
}

// What the alert adds when some volumes did not answer: their trashes are neither counted nor emptied.
QString leftOutText(const std::vector<std::string>& unanswered) {
    // Empty when all volumes answered, so callers can pass the result on without a test of their
    // own.
    if (unanswered.empty()) return {};
    return Localizable::text("The trashes of volumes that do not answer are left out: %1.").arg(quotedList(unanswered));
}

// The blank line appears only between two texts that are both present, so an empty second text
// leaves no trailing space in the alert.
QString joinedLines(const QString& first, const QString& second) {
    if (first.isEmpty()) return second;
    if (second.isEmpty()) return first;
    return first + QStringLiteral("\n\n") + second;
}

// Shows alerts, so it must run on the main thread. The count only decides between the two alerts;
// what gets emptied is the list of trashes in found.
void confirmAndEmpty(const TrashDirectory::Existing& found, size_t count) {
    LOG_DEBUG(QString("number of items in trash: %1").arg(count));
    const QString leftOut = leftOutText(found.unanswered);
    if (!found.unanswered.empty()) LOG_WARNING("volumes left out of the trash: " + leftOut);
    if (count == 0) {
        // Shown as they stand: these texts are not looked up in the string table.
        Alerts::shared()->run({AlertRequest::Style::informational, {}, "Trash Can is already empty.", leftOut, {"OK"}});
        return;
    }
    const int answer = Alerts::shared()->run({AlertRequest::Style::critical,
                                              {},
                                              "Are you sure you want to remove the items in the Trash permanently?",
                                              joinedLines("You cannot undo this action.", leftOut),
                                              {"Empty Trash", "Abort"}});
    // The answer is the index of the button: 0 is "Empty Trash" and 1 is "Abort". Anything but 0
    // leaves the Trash as it is.
    if (answer != 0) return;
    // Removing a large Trash takes a while: off the main thread, so that no window freezes.
    Dispatch::inBackground([trashes = found.trashes] {
        // A returned text means failure, and none means that everything went, in which case no
        // message is shown.
        if (const auto failure = TrashMaintenance::empty(trashes)) {
            LOG_ERROR("failed to empty trash with warning: " + *failure);
            // One line per item left ("path: reason"), as the emptying lists them.
            std::vector<CommandFailure::Item> left;
            for (const QString& item : QString::fromStdString(*failure).split(QStringLiteral("; "))) {
                left.push_back({QString(), item});
            }
            CommandFailure::show(Localizable::text("Emptying the Trash failed for some items."), left);
        }
    });
}

}  // namespace

// Finding the trashes and counting them touches every mounted volume: off the main thread, so
// that a volume that does not answer freezes no window; the alerts are shown on the main thread.
void AppDelegate::emptyTrash() {
    // The function is copied into the task, so the background thread does not touch the delegate.
    Dispatch::inBackground([trashes = services_.trashes] {
        const TrashDirectory::Existing found = trashes ? trashes() : TrashDirectory::Existing{};
        size_t count = 0;
        try {
            count = TrashMaintenance::count(found.trashes);
        } catch (const std::exception& error) {
            LOG_ERROR(std::string("failed to count items in trash: ") + error.what());
            CommandFailure::show(Localizable::text("Counting the items in the Trash failed."),
                                 {{QString(), QString::fromStdString(error.what())}});
            // Without a count the user is not asked, and nothing is emptied.
            return;
        }
        // Copies travel to the main thread, since the locals here are gone once this task ends.
        Dispatch::onMain([found, count] { confirmAndEmpty(found, count); });
    });
}

void AppDelegate::killFinder(const QAction* sender) {
    // Without a sender this is false, so the file manager is restarted. The match is on the object
    // name, not the visible text, so translating the menu does not change the outcome.
    const bool quitOnly = sender != nullptr && sender->objectName().contains(QLatin1String("quit"), Qt::CaseSensitive);
    if (!services_.fileManager) return;
    // The first argument says whether to start the file manager again. The callback captures only
    // the flag, so it does not depend on the delegate or the menu item.
    services_.fileManager->quit(!quitOnly, [quitOnly](std::optional<QString> failure) {
        if (!failure) return;
        LOG_ERROR((quitOnly ? "failed to quit finder. " : "failed to restart finder. ") + *failure);
        CommandFailure::show(quitOnly ? Localizable::text("Quitting the file manager failed.")
                                      : Localizable::text("Restarting the file manager failed."),
                             {{QString(), *failure}});
    });
}

}  // namespace tavrin
