#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/GlobalState.h"
#include "find_window/FindWindowState.h"
#include "store/Store.h"
#include "store/StoreSubscriber.h"


namespace Ui {
class FindWindow;
class FindProgressSheet;
}  // namespace Ui

namespace tavrin {
class UserDefaults;
}

namespace tavrin::find {

class ExtensionRow;
class ItemTypeRow;
class NameHistory;
class NameRow;
class PackageAndVisibilityRow;
class WindowEventWatcher;

// A find window: where to search, the four criteria rows, where the results go and how many, and
// the Search button. It owns its store (makeFindWindowStore, with a NameHistoryRecorder that asks
// the name row what was typed) and draws the progress sheet from it: up while a search runs, with
// the place searched and the hits so far, and buttons to show the results or cancel. It announces itself on the global store when it has
// loaded and when it closes; closing it cancels a search under way.
//
// Every show-search request makes a new one (installFindWindowOpener); several windows search
// independently.
class FindWindow : public QMainWindow, public StoreSubscriber<FindWindowState> {
    Q_OBJECT
public:
    // The location control's segments.
    enum class Segment {
        local = 0,
        root = 1,
        home = 2,
        other = 3
    };

    // `globalStore` null means the application's; `defaults` null the standard user defaults.
    explicit FindWindow(Store<GlobalState>* globalStore = nullptr, UserDefaults* defaults = nullptr);
    ~FindWindow() override;

    Store<FindWindowState>& store() { return *store_; }
    const NameRow& nameRow() const { return *nameRow_; }

    // What was typed in the rows' text fields and is still waiting for its pause reaches the store now.
    void flushPendingEdits();

    // The progress sheet follows the state.
    void update(const FindWindowState& state) override;

    QDialog* progressSheetWindow() const { return progressSheetWindow_; }
    bool progressShowing() const { return progressShowing_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectActions();
    void windowDidLoad();
    void labelSegments();

    // The actions, each connected to the signal a user causes on its control.
    void windowWillClose();
    void showResults();
    void cancelSearch();
    void onSearchLocationChanged(int segment);
    void chooseOtherFolder();
    void otherFolderChosen(const Path& folder);
    void doSearching();
    void changeDestination();
    void resultSetSizeUpdated();

    void beginSheet(const FindWindowState& state);
    void endSheet(int code);
    // The window has ended this search: states of it still queued are not drawn.
    void ended(const FindWindowState& state);

    std::unique_ptr<Ui::FindWindow> ui_;
    std::unique_ptr<Ui::FindProgressSheet> sheetUi_;
    QPointer<QDialog> progressSheetWindow_;
    std::shared_ptr<NameHistory> nameHistory_;
    std::unique_ptr<NameRow> nameRow_;
    std::unique_ptr<ExtensionRow> extensionRow_;
    std::unique_ptr<PackageAndVisibilityRow> packageRow_;
    std::unique_ptr<ItemTypeRow> itemTypeRow_;
    std::unique_ptr<Store<FindWindowState>> store_;
    std::shared_ptr<WindowEventWatcher> watcher_;
    Store<GlobalState>* globalStore_;
    bool progressShowing_ = false;
    std::optional<uint64_t> endedSearch_;
    bool closed_ = false;
};

}  // namespace tavrin::find
