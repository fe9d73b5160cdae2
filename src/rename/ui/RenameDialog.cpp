/*
 * Runs one rename dialog: user actions become events for the store, and subscribers redraw the
 * controls from the resulting state. `execute` takes the rule and the items from one state, has
 * the new names checked on the background queue and continues on the main thread in
 * `newNamesChecked`, which keeps both and passes them to the callback if there is one. The
 * callback's reply leads to `renameFinished`, which closes the dialog or reports the error and
 * leaves it open. `setupUi` must run first, since the connections and the subscribers use the
 * controls it creates.
 */
#include "rename/ui/RenameDialog.h"

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "main_menu/MainMenu.h"
#include "platform/Alerts.h"
#include "platform/Localizable.h"
#include "rename/ExecuteReadiness.h"
#include "rename/NewNameCheck.h"
#include "rename/RenameDialogEvents.h"
#include "rename/ui/ApplicableItemsUpdater.h"
#include "rename/ui/ExecuteButtonToggle.h"
#include "rename/ui/NameChangeInterfaceUpdater.h"
#include "rename/ui/NameTrimUpdated.h"
#include "rename/ui/PreviewUpdater.h"
#include "rename/ui/ViewToggler.h"
#include "ui_RenameDialog.h"
#include "utilities/Dispatch.h"

#include <QLayout>
#include <QMenuBar>

namespace tavrin::rename {

namespace {

// The number a text starts with (after blanks, with an optional sign), 0 when it starts with none.
int integerValue(const QString& text) {
    // For "  -12px" the blanks are skipped, the sign is noted, 1 and 12 are accumulated, and
    // reading stops at "p", which gives -12. A lone "-" gives 0.
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Capping after each digit keeps the running value far inside `long long` however many
        // digits follow: 99999999999 gives 2147483647.
        value = std::min<long long>(value * 10 + (text[i].unicode() - u'0'), std::numeric_limits<int>::max());
    }
    return int(negative ? -value : value);
}

// Puts `values` on the pop-up's items in order; a value with no item is skipped.
void putValues(QComboBox& popup, std::initializer_list<QVariant> values) {
    // Values and items are paired by position alone, so reordering a pop-up's items changes what
    // each of them means.
    int index = 0;
    for (const QVariant& value : values) {
        if (index < popup.count()) popup.setItemData(index, value);
        ++index;
    }
}

// A callback that answers at once, as one that answers through its reply.
RenameDialog::AsyncCallback answeringAtOnce(RenameDialog::Callback callback) {
    // An empty callback must stay empty and not be wrapped, because `newNamesChecked` tests it to
    // learn whether there is anyone to hand the items to.
    if (!callback) return {};
    return [callback = std::move(callback)](const RenamingStrategyPtr& rule, const std::vector<Path>& items,
                                            const RenameDialog::Reply& reply) { reply(callback(rule, items)); };
}

// The value attached to the selected item, or none when nothing is selected or the value is not
// exactly a `T`. The type is compared first because `value<T>()` on an unrelated type would return
// a default `T`, which would look like a real choice.
template <typename T>
std::optional<T> selectedValue(const QComboBox& popup) {
    if (popup.currentIndex() < 0) return std::nullopt;
    const QVariant value = popup.currentData();
    if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
    return value.value<T>();
}

// Which item could not be renamed to which name, and why; how many were renamed before it.
AlertRequest failureAlert(const RenameOutcome& outcome) {
    AlertRequest alert;
    alert.style = AlertRequest::Style::warning;
    QStringList details;
    if (outcome.failedItem && outcome.failedName) {
        // Both names go into one `arg` call, so a file name that itself contains "%2" is not taken
        // for a placeholder.
        alert.message = Localizable::text("\u201C%1\u201D could not be renamed to \u201C%2\u201D.")
                            .arg(outcome.failedItem->name(), *outcome.failedName);
        details << QString::fromStdString(outcome.error.message());
    } else if (outcome.failedItem) {
        alert.message = Localizable::text("\u201C%1\u201D could not be renamed.").arg(outcome.failedItem->name());
        details << QString::fromStdString(outcome.error.message());
    } else {
        // With no item to name, the error's own text becomes the headline and is not repeated in
        // the details.
        alert.message = QString::fromStdString(outcome.error.message());
    }
    if (!outcome.renamedItems.empty()) {
        details << Localizable::text("Items renamed before the error: %1. They have left this dialog.")
                       .arg(outcome.renamedItems.size());
    }
    alert.informativeText = details.join(u'\n');
    return alert;
}

}  // namespace

// This form has no callback: its outcome is the kept rule and items, and as a sheet it ends with
// code 1 after a passed check or 0 after Cancel.
RenameDialog::RenameDialog(std::vector<Path> items, QWidget* sheetParent, Store<GlobalState>* globalStore)
    : RenameDialog(std::move(items), sheetParent, AsyncCallback(), globalStore) {}

RenameDialog::RenameDialog(std::vector<Path> items, Callback callback, Store<GlobalState>* globalStore)
    : RenameDialog(std::move(items), answeringAtOnce(std::move(callback)), globalStore) {}

RenameDialog::RenameDialog(std::vector<Path> items, AsyncCallback callback, Store<GlobalState>* globalStore)
    : RenameDialog(std::move(items), nullptr, std::move(callback), globalStore) {
    // A window of its own carries the main menu; the sheet form lives on a window that has it.
    layout()->setMenuBar(MainMenu::create(this));
    // The window form announces its own closing, however it closes (button, Escape, Execute).
    connect(this, &QDialog::finished, this,
            [this] { globalStore_->dispatch(ApplicationEvents::windowClosed(this)); });
}

// The other constructors all end up here. A null `globalStore` is replaced by the shared one, so
// the rest of the class uses `globalStore_` without testing it.
RenameDialog::RenameDialog(std::vector<Path> items, QWidget* parent, AsyncCallback callback,
                           Store<GlobalState>* globalStore)
    : QDialog(parent),
      ui_(std::make_unique<Ui::RenameDialog>()),
      store_(std::make_unique<Store<RenameDialogState>>(RenameDialogState(std::move(items)))),
      callback_(std::move(callback)),
      globalStore_(globalStore != nullptr ? globalStore : &GlobalStore::shared()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    connectActions();
    readItemKinds();
    windowDidLoad();
}

// Defined here because deleting `ui_` needs the complete `Ui::RenameDialog`, which the generated
// header provides.
RenameDialog::~RenameDialog() = default;

// `connectActions` walks this list, so a text field that is not in it sends no edits. The array's
// size is part of the return type and must change with the entries.
std::array<std::pair<QLineEdit*, RenameDialog::TextField>, 5> RenameDialog::textFields() const {
    return {{
        {ui_->nameValue, TextField::pattern},
        {ui_->replacementValue, TextField::replacement},
        {ui_->prefixField, TextField::prefix},
        {ui_->suffixField, TextField::suffix},
        {ui_->maxNameLengthField, TextField::maxNameLength},
    }};
}

void RenameDialog::connectActions() {
    // Only signals a user causes: redrawing the controls from the state must never dispatch.
    connect(ui_->nameModificationType, &QComboBox::activated, this, &RenameDialog::onModeChange);
    connect(ui_->prefixEnabled, &QComboBox::activated, this, &RenameDialog::updatePrefix);
    connect(ui_->suffixEnabled, &QComboBox::activated, this, &RenameDialog::updateSuffix);
    connect(ui_->shortenNamesCheckbox, &QAbstractButton::clicked, this, &RenameDialog::toggleNameTrimming);
    connect(ui_->caseSensitiveCheckbox, &QAbstractButton::clicked, this, &RenameDialog::toggleCaseSensitivity);
    connect(ui_->preserveExtensionsCheckbox, &QAbstractButton::clicked, this, &RenameDialog::togglePreserveExtensions);
    connect(ui_->maintainCaseCheckbox, &QAbstractButton::clicked, this, &RenameDialog::toggleMaintainCase);
    connect(ui_->applicableItemsPopup, &QComboBox::activated, this, &RenameDialog::onApplicableItemsChanged);
    connect(ui_->caseTransformPopup, &QComboBox::activated, this, &RenameDialog::onCaseFormatChanged);
    connect(ui_->replacementOccurrences, &QComboBox::activated, this, &RenameDialog::onOccurrencesAdjusted);
    connect(ui_->matchLocations, &QComboBox::activated, this, &RenameDialog::onMatchLocationChanged);
    for (const auto& [control, field] : textFields()) {
        Outlets::checkTag(*control, int(field));
        // `field` needs an init-capture because a structured binding cannot be captured by name
        // before C++20.
        connect(control, &QLineEdit::textEdited, this,
                [this, field = field](const QString& text) { controlTextDidChange(field, text); });
    }
    connect(ui_->executeButton, &QAbstractButton::clicked, this, &RenameDialog::execute);
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &RenameDialog::cancel);
}

void RenameDialog::readItemKinds() {
    // One look at each item, on the background queue: typing must never wait for the disk.
    Dispatch::inBackground([items = store_->state().items, store = store_->weak()] {
        // The disk is read by `readingKinds`, so that call has to stay inside the task. The task
        // holds a copy of the items and a weak handle to the store, not the dialog, which may be
        // closed before the reading ends.
        store.dispatch(ItemKindsRead(items.readingKinds()));
    });
}

void RenameDialog::windowDidLoad() {
    globalStore_->dispatch(ApplicationEvents::windowOpened(this));

    // `NameChangeInterfaceUpdater` takes the warning label's original text when it is constructed,
    // so it has to exist before any `update` overwrites that text.
    subscribers_ = {
        std::make_shared<NameChangeInterfaceUpdater>(NameChangeInterfaceUpdater::Controls{
            ui_->nameModificationType, ui_->nameValue, ui_->replacementValue, ui_->matchLocations,
            ui_->warningTextContainer, ui_->warningText, ui_->warningIcon, ui_->occurrencesAndLocationsContainer,
            ui_->withLabel}),
        std::make_shared<ViewToggler>(ui_->prefixField, false,
                                      [](const RenameDialogState& s) { return s.prefix.has_value(); }),
        std::make_shared<ViewToggler>(ui_->suffixField, false,
                                      [](const RenameDialogState& s) { return s.suffix.has_value(); }),
        std::make_shared<NameTrimUpdated>(ui_->shortenNamesCheckbox),
        std::make_shared<PreviewUpdater>(ui_->previewTable),
        std::make_shared<ViewToggler>(ui_->maintainCaseCheckbox, true,
                                      [](const RenameDialogState& s) { return s.mode == ChangeMode::replace(true); }),
        std::make_shared<ApplicableItemsUpdater>(ui_->applicableCountLabel),
    };
    putValuesOnPopupItems();
    subscribers_.push_back(std::make_shared<ExecuteButtonToggle>(ui_->executeButton));
    // The store is given raw pointers while `subscribers_` owns the objects, so an entry must not
    // be dropped as long as the store may still call it.
    for (const auto& subscriber : subscribers_) store_->subscribe(subscriber.get(), this);
}

// The order of the values must match the order of the items in the interface file. The first case
// item gets an invalid `QVariant`, which `selectedValue` turns into none, meaning no case format.
void RenameDialog::putValuesOnPopupItems() {
    putValues(*ui_->caseTransformPopup, {QVariant(), QVariant::fromValue(CaseFormat::lower),
                                         QVariant::fromValue(CaseFormat::upper), QVariant::fromValue(CaseFormat::title)});
    putValues(*ui_->replacementOccurrences, {QVariant::fromValue(ReplacementMode::first),
                                             QVariant::fromValue(ReplacementMode::last), QVariant::fromValue(ReplacementMode::all)});
    putValues(*ui_->matchLocations, {QVariant::fromValue(MatchLocation::everywhere),
                                     QVariant::fromValue(MatchLocation::beginning), QVariant::fromValue(MatchLocation::end)});
}

// A parent alone is not enough; the dialog must also be window modal. The answer decides whether
// it ends with a result code through `done` or simply closes.
bool RenameDialog::isSheet() const { return parentWidget() != nullptr && windowModality() == Qt::WindowModal; }

void RenameDialog::onModeChange() {
    const QComboBox& popup = *ui_->nameModificationType;
    const std::optional<int> tag = Outlets::itemTag(popup, popup.currentIndex());
    // The mode goes by the item's tag, not by its position. An item without a tag, or with one
    // that `fromTag` does not recognize, leaves the mode as it is.
    if (const std::optional<ChangeMode> mode = tag ? ChangeMode::fromTag(*tag) : std::nullopt) {
        store_->dispatch(NameChangeModeUpdated(*mode));
    }
}

// The first item of the pop-up means that the prefix is on. The event carries the field's text
// with either choice.
void RenameDialog::updatePrefix() {
    store_->dispatch(PrefixChanged(ui_->prefixEnabled->currentIndex() == 0, ui_->prefixField->text()));
}

void RenameDialog::updateSuffix() {
    store_->dispatch(SuffixChanged(ui_->suffixEnabled->currentIndex() == 0, ui_->suffixField->text()));
}

// `clicked` arrives after the box has changed, so `isChecked` is already the new setting; the
// other check box handlers rely on this too.
void RenameDialog::toggleNameTrimming() { store_->dispatch(TrimNameToggled(ui_->shortenNamesCheckbox->isChecked())); }

void RenameDialog::toggleCaseSensitivity() {
    store_->dispatch(CaseSensitivityToggled(ui_->caseSensitiveCheckbox->isChecked()));
}

void RenameDialog::togglePreserveExtensions() {
    store_->dispatch(ExtensionPreservationChanged(ui_->preserveExtensionsCheckbox->isChecked()));
}

void RenameDialog::toggleMaintainCase() {
    store_->dispatch(MaintainCaseToggled(ui_->maintainCaseCheckbox->isChecked()));
}

void RenameDialog::onApplicableItemsChanged() {
    // The pop-up's items in order: files, folders, files and folders.
    const int index = ui_->applicableItemsPopup->currentIndex();
    // Without this test an index of -1, when nothing is selected, would pass both comparisons
    // below and count as files and folders.
    if (index < 0 || index > 2) return;
    // Index 0 gives (true, false), files only; 1 gives (false, true), folders only; 2 gives (true,
    // true).
    store_->dispatch(ApplicableItemsChanged(index != 1, index != 0));
}

void RenameDialog::onCaseFormatChanged() {
    // None is sent on here, as it stands for leaving the case alone; the two handlers below ignore
    // it because their settings need a value.
    store_->dispatch(CaseFormatChanged(selectedValue<CaseFormat>(*ui_->caseTransformPopup)));
}

void RenameDialog::onOccurrencesAdjusted() {
    if (const auto mode = selectedValue<ReplacementMode>(*ui_->replacementOccurrences)) {
        store_->dispatch(ReplacementModeChanged(*mode));
    }
}

void RenameDialog::onMatchLocationChanged() {
    if (const auto location = selectedValue<MatchLocation>(*ui_->matchLocations)) {
        store_->dispatch(MatchLocationsChanged(*location));
    }
}

void RenameDialog::controlTextDidChange(TextField field, const QString& text) {
    switch (field) {
    case TextField::pattern: store_->dispatch(PatternUpdated(text)); break;
    case TextField::replacement:
        // An emptied field is sent as no replacement, not as an empty string.
        store_->dispatch(ReplacementValueUpdated(text.isEmpty() ? std::nullopt : std::optional(text)));
        break;
    // Typing implies that the prefix is on. Emptying the field sends an empty text with the prefix
    // still on; only the pop-up turns it off.
    case TextField::prefix: store_->dispatch(PrefixChanged(true, text)); break;
    case TextField::suffix: store_->dispatch(SuffixChanged(true, text)); break;
    case TextField::maxNameLength:
        // An empty field means no limit, while text without a leading number is sent as 0: "12px"
        // gives 12 and "px" gives 0.
        store_->dispatch(MaxNameLengthUpdated(text.isEmpty() ? std::nullopt : std::optional(integerValue(text))));
        break;
    }
}

void RenameDialog::execute() {
    // A copy, so the rule and the items come from the same settings whatever the events dispatched
    // below change.
    const RenameDialogState state = store_->state();
    // The background task dereferences `rule`, so nothing may get past this test without one.
    if (!canExecute(state)) return;
    const RenamingStrategyPtr rule = state.strategy();
    std::vector<Path> items = state.applicableItems();
    // Dispatched before the task is queued, so that a second click during the check finds an
    // execution already under way.
    store_->dispatch(ExecutionStarted());
    // Every new name is worked out once more before anything is handed on; for many items that
    // takes a while, so it runs on the background queue and answers the dialog if it is still there.
    Dispatch::inBackground([rule, items = std::move(items), dialog = QPointer<RenameDialog>(this)] {
        std::optional<QString> refusal = refusedNewName(items, *rule);
        Dispatch::onMain([dialog, rule, items, refusal = std::move(refusal)] {
            if (dialog) dialog->newNamesChecked(rule, items, refusal);
        });
    });
}

void RenameDialog::newNamesChecked(const RenamingStrategyPtr& rule, const std::vector<Path>& items,
                                   const std::optional<QString>& refusal) {
    // The refusal travels with the event that ends the execution. The callback is not called, and
    // the kept rule and items stay as they were.
    if (refusal) {
        store_->dispatch(ExecutionEnded(refusal));
        return;
    }
    finalStrategy_ = rule;
    finalItems_ = items;
    // With no callback nothing is renamed here; the result stays in `finalStrategy_` and
    // `finalItems_`, and only a sheet is ended.
    if (!callback_) {
        store_->dispatch(ExecutionEnded(std::nullopt));
        if (isSheet()) done(1);
        return;
    }
    // The reply may come from another thread, and after the dialog has gone.
    callback_(rule, items, [dialog = QPointer<RenameDialog>(this)](RenameOutcome outcome) {
        // Even a callback that answers at once gets here through `Dispatch::onMain`, so
        // `renameFinished` has one path for both kinds of callback.
        Dispatch::onMain([dialog, outcome = std::move(outcome)] {
            if (dialog) dialog->renameFinished(outcome);
        });
    });
}

void RenameDialog::renameFinished(const RenameOutcome& outcome) {
    // On the callback path the execution counts as running until this event, through the check and
    // the renaming alike. A callback therefore has to call its reply, or Execute stays
    // unavailable.
    store_->dispatch(ExecutionEnded(std::nullopt));
    if (outcome.succeeded()) {
        close();
        return;
    }
    // Renamed items no longer exist under their old paths, so they are taken out before the alert
    // appears. If the third of five fails, the first two go, and another Execute starts from the
    // remaining three.
    if (!outcome.renamedItems.empty()) store_->dispatch(RenamedItemsRemoved(outcome.renamedItems));
    Alerts::shared()->run(failureAlert(outcome));
}

// A sheet ends with 0, which its opener can tell from the 1 of a passed check.
void RenameDialog::cancel() {
    if (isSheet()) done(0);
    else close();
}

}  // namespace tavrin::rename
