#pragma once

#include <QObject>
#include <Qt>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/DropAction.h"
#include "app/DropKeys.h"
#include "app/GlobalState.h"
#include "app/ui/WindowActivationOrder.h"
#include "platform/LoggingSetup.h"
#include "platform/TrashDirectory.h"
#include "store/Store.h"
#include "files/Path.h"

class QAction;
class QMainWindow;
class QMenuBar;

namespace tavrin {

class AnalyticsClient;
class FileManagerControl;
class KeySource;

// The application delegate: owns the global store, records the items handed over at launch with
// the action the held keys choose, finishes launching (analytics, logs, then the drop or the
// start-up action), and handles the main menu's application-wide items.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    using GlobalState = tavrin::GlobalState;
    using DropLaunch = std::pair<DropAction, std::vector<Path>>;

    // What the delegate reaches outside the process through; tests replace them.
    struct Services {
        std::function<std::unique_ptr<KeySource>()> keys;  // the keyboard as it is now
        std::function<Qt::KeyboardModifiers()> modifiers;  // the modifier keys held now
        std::shared_ptr<FileManagerControl> fileManager;
        std::function<TrashDirectory::Existing()> trashes;  // asked on a background thread
        std::filesystem::path logFolder;

        // The X11 keyboard (none held elsewhere), the session bus's file manager, every trash
        // present, and $XDG_STATE_HOME/org.tavrin.Tavrin/logs.
        static Services platform();
    };

    // `menuWindow` holds the main menu and stands in for the menu bar while no other window is open.
    explicit AppDelegate(std::unique_ptr<QMainWindow> menuWindow, Services services = Services::platform());
    ~AppDelegate() override;

    // The one delegate, set when it is made; null before and after.
    static AppDelegate* shared();

    Store<GlobalState>& store;

    // The menu of the window that stands in for the menu bar.
    QMenuBar* mainMenu() const;

    // Items handed over by the desktop (POSIX paths as bytes): records them with the action the
    // held keys choose, replacing an earlier request. Runs nothing.
    void openFiles(const std::vector<std::string>& paths);
    // Items handed over while running (dropped on the menu window, or given to a second `tavrin`
    // through the session bus): the same drop launch at once, with the action that `held` chooses,
    // or the keys held now when it is none.
    void openHandedFiles(const std::vector<std::string>& paths, const std::optional<DropKeys>& held = std::nullopt);
    // The keys held now: the characters of the keys down and the modifier keys.
    DropKeys heldKeys() const;
    // Started by the session bus, the launch waits for the bus to say what to do: the start-up
    // action runs at the first `activate` rather than at launch (files handed over run instead).
    void awaitActivation() { awaitingActivation_ = true; }
    // The desktop asks for the application: the start-up action while it still waits for that,
    // otherwise its front window comes forward.
    void activate();
    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    // Sets up the log files, once (later calls return at once). `main` calls it before it reads the
    // arguments, so that what they give rise to is logged; the open-files request and launch
    // completion call it too.
    void initializeLogging();

    const std::optional<DropLaunch>& dropLaunch() const { return dropLaunch_; }

    // The front window controller of exactly the class T (a subclass does not match), or null.
    // A window controller is its window's top-level widget.
    template <typename T>
    T* frontController() const {
        for (QWidget* window : activationOrder_.frontToBack()) {
            if (typeid(*window) == typeid(T)) return static_cast<T*>(window);
        }
        return nullptr;
    }

    // The main menu's items.
    void showTRInfo();
    void showFinderInfo();
    void showPreferences();
    void openOrFocusOnFindWindow();
    void emptyTrash();
    // Quits the file manager, and starts it again unless the sender's objectName contains "quit".
    void killFinder(const QAction* sender);

    // Points the File menu's Close item of `menuBar` at closing the active window; a menu bar
    // without that item is left as it is.
    void connectCloseItem(QMenuBar* menuBar);

public Q_SLOTS:
    void performClose();

private:
    void showMenuWindowWhileNoOtherIsOpen(const GlobalState& state);
    DropLaunch chooseDropLaunch(const std::vector<std::string>& paths, const DropKeys& held);
    void runStartupAction();

    Services services_;
    std::optional<DropLaunch> dropLaunch_;
    bool awaitingActivation_ = false;
    LoggingSetup logging_;
    std::shared_ptr<AnalyticsClient> analytics_;
    WindowActivationOrder activationOrder_;
    std::unique_ptr<QMainWindow> menuWindow_;
};

}  // namespace tavrin
