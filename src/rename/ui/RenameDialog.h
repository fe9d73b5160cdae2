#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/GlobalState.h"
#include "rename/RenameDialogState.h"
#include "rename/RenameOutcome.h"
#include "store/Store.h"

class QLineEdit;

namespace Ui {
class RenameDialog;
}

namespace tavrin::rename {

// The batch-rename dialog. It turns what the user sets into a rule and hands the rule to whoever
// opened it; it renames nothing itself. Two forms:
// - a sheet (no callback): the caller opens it window-modal on its own window with `open()`; on
//   Execute it ends with code 1 and the caller renames `finalItems()` by `finalStrategy()`, on
//   Cancel with code 0.
//   The caller announces `windowClosed` when the sheet ends.
// - a window with a callback: shown with `show()`; Execute calls the callback with the rule and the
//   items still in the dialog. On success the window closes; on failure an alert tells why, the
//   items already renamed leave the dialog and the settings stay for another try. The window
//   announces `windowClosed` itself when it closes. An asynchronous callback answers later, from
//   any thread, through its reply; Execute does nothing until it has.
// Either form announces `windowOpened` once its interface file has loaded, in the constructor.
//
// The items' kinds are read once, off the main thread, as the dialog is made: the count, the
// preview and what Execute hands on are the items of the kinds chosen under "Rename:". Execute
// first checks every new name off the main thread; when one is refused, the dialog stays open
// and its warning area says which and why, and nothing is handed on.
//
// Its controls are reached through the form's generated `Ui::RenameDialog` (`ui_`), so a control
// renamed or removed in RenameDialog.ui fails the build instead of leaving the dialog without it.
class RenameDialog : public QDialog {
    Q_OBJECT

public:
    using Callback = std::function<RenameOutcome(const RenamingStrategyPtr& rule, const std::vector<Path>& items)>;
    using Reply = std::function<void(RenameOutcome)>;
    using AsyncCallback =
        std::function<void(const RenamingStrategyPtr& rule, const std::vector<Path>& items, Reply reply)>;

    explicit RenameDialog(std::vector<Path> items, QWidget* sheetParent = nullptr,
                          Store<GlobalState>* globalStore = nullptr);
    RenameDialog(std::vector<Path> items, Callback callback, Store<GlobalState>* globalStore = nullptr);
    RenameDialog(std::vector<Path> items, AsyncCallback callback, Store<GlobalState>* globalStore = nullptr);
    ~RenameDialog() override;

    Store<RenameDialogState>& store() { return *store_; }
    const RenamingStrategyPtr& finalStrategy() const { return finalStrategy_; }
    // The items the last Execute handed on with its rule: those the dialog counted and previewed.
    const std::vector<Path>& finalItems() const { return finalItems_; }
    bool isSheet() const;

private:
    // What a text field edits: the tag the interface file gives it (its "tag" property).
    enum class TextField {
        pattern = 0,
        replacement = 1,
        prefix = 2,
        suffix = 3,
        maxNameLength = 4
    };

    RenameDialog(std::vector<Path> items, QWidget* parent, AsyncCallback callback, Store<GlobalState>* globalStore);
    // The one table from text field to what it edits, checked against the tags in the file.
    std::array<std::pair<QLineEdit*, TextField>, 5> textFields() const;
    void connectActions();
    void readItemKinds();
    void windowDidLoad();
    void putValuesOnPopupItems();

    // The actions, each connected to the signal a user causes on its control.
    void onModeChange();
    void updatePrefix();
    void updateSuffix();
    void toggleNameTrimming();
    void toggleCaseSensitivity();
    void togglePreserveExtensions();
    void toggleMaintainCase();
    void onApplicableItemsChanged();
    void onCaseFormatChanged();
    void onOccurrencesAdjusted();
    void onMatchLocationChanged();
    void controlTextDidChange(TextField field, const QString& text);
    void execute();
    void newNamesChecked(const RenamingStrategyPtr& rule, const std::vector<Path>& items,
                         const std::optional<QString>& refusal);
    void renameFinished(const RenameOutcome& outcome);
    void cancel();

    std::unique_ptr<Ui::RenameDialog> ui_;
    std::unique_ptr<Store<RenameDialogState>> store_;
    std::vector<std::shared_ptr<StoreSubscriber<RenameDialogState>>> subscribers_;
    RenamingStrategyPtr finalStrategy_;
    std::vector<Path> finalItems_;
    AsyncCallback callback_;
    Store<GlobalState>* globalStore_;
};

}  // namespace tavrin::rename
