#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

#include "app/GlobalState.h"
#include "rename/RenameDialogState.h"
#include "rename/RenameOutcome.h"
#include "store/Store.h"

namespace tavrin::rename {

// The batch-rename dialog. It turns what the user sets into a rule and hands the rule to whoever
// opened it; it renames nothing itself. Two forms:
// - a sheet (no callback): the caller opens it window-modal on its own window with `open()`; on
//   Execute it ends with code 1 and the caller reads `finalStrategy()`, on Cancel with code 0.
//   The caller announces `windowClosed` when the sheet ends.
// - a window with a callback: shown with `show()`; Execute calls the callback with the rule and the
//   items still in the dialog. On success the window closes; on failure an alert tells why, the
//   items already renamed leave the dialog and the settings stay for another try. The window
//   announces `windowClosed` itself when it closes.
// Either form announces `windowOpened` once its interface file has loaded, in the constructor.
class RenameDialog : public QDialog {
    Q_OBJECT

public:
    using Callback = std::function<RenameOutcome(const RenamingStrategyPtr& rule, const std::vector<Path>& items)>;

    explicit RenameDialog(std::vector<Path> items, QWidget* sheetParent = nullptr,
                          Store<GlobalState>* globalStore = nullptr);
    RenameDialog(std::vector<Path> items, Callback callback, Store<GlobalState>* globalStore = nullptr);
    ~RenameDialog() override;

    Store<RenameDialogState>& store() { return *store_; }
    const RenamingStrategyPtr& finalStrategy() const { return finalStrategy_; }
    bool isSheet() const;

public Q_SLOTS:
    void onModeChange();
    void updatePrefix();
    void updateSuffix();
    void toggleNameTrimming();
    void toggleCaseSensitivity();
    void togglePreserveExtensions();
    void onCaseFormatChanged();
    void onOccurancesAdjusted();
    void onMatchLocationChanged();
    void controlTextDidChange();
    void execute();
    void cancel();

private:
    RenameDialog(std::vector<Path> items, QWidget* parent, Callback callback, Store<GlobalState>* globalStore);
    void windowDidLoad();
    void connectOutlets();
    void putValuesOnPopupItems();
    template <typename T>
    T* senderOr(const QPointer<T>& outlet) const;

    std::unique_ptr<Store<RenameDialogState>> store_;
    std::vector<std::shared_ptr<StoreSubscriber<RenameDialogState>>> subscribers_;
    RenamingStrategyPtr finalStrategy_;
    Callback callback_;
    Store<GlobalState>* globalStore_;

    QPointer<QPushButton> executeButton;
    QPointer<QComboBox> nameModificationType;
    QPointer<QLineEdit> nameValue;
    QPointer<QLineEdit> replacementValue;
    QPointer<QComboBox> replacementOccurances;
    QPointer<QComboBox> matchLocations;
    QPointer<QWidget> warningTextContainer;
    QPointer<QLabel> warningText;
    QPointer<QLabel> warningIcon;
    QPointer<QLineEdit> prefixField;
    QPointer<QLineEdit> suffixField;
    QPointer<QWidget> occurancesAndLocationsContainer;
    QPointer<QLabel> withLabel;
    QPointer<QCheckBox> shortenNamesCheckbox;
    QPointer<QLineEdit> maxNameLengthField;
    QPointer<QCheckBox> caseSensitiveCheckbox;
    QPointer<QCheckBox> maintainCaseCheckbox;
    QPointer<QComboBox> caseTransformPopup;
    QPointer<QComboBox> applicableItemsPopup;
    QPointer<QTableView> previewTable;
    QPointer<QCheckBox> enableValidationCheckbox;
    QPointer<QLabel> applicableCountLabel;
};

}  // namespace tavrin::rename
