#include "rename/ui/RenameDialog.h"

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "platform/Alerts.h"
#include "platform/Localizable.h"
#include "rename/RenameDialogEvents.h"
#include "rename/ui/ApplicableItemsUpdater.h"
#include "rename/ui/ExecuteButtonToggle.h"
#include "rename/ui/NameChangeInterfaceUpdater.h"
#include "rename/ui/NameTrimUpdated.h"
#include "rename/ui/PreviewUpdater.h"
#include "rename/ui/ViewToggler.h"
#include "ui_RenameDialog.h"

namespace tavrin::rename {

namespace {

// The number a text starts with (after blanks, with an optional sign), 0 when it starts with none.
int integerValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = std::min<long long>(value * 10 + (text[i].unicode() - u'0'), std::numeric_limits<int>::max());
    }
    return int(negative ? -value : value);
}

void putValues(QComboBox* popup, std::initializer_list<QVariant> values) {
    if (popup == nullptr) return;
    int index = 0;
    for (const QVariant& value : values) {
        if (index < popup->count()) popup->setItemData(index, value);
        ++index;
    }
}

template <typename T>
std::optional<T> selectedValue(const QComboBox* popup) {
    if (popup == nullptr || popup->currentIndex() < 0) return std::nullopt;
    const QVariant value = popup->currentData();
    if (value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
    return value.value<T>();
}

}  // namespace

RenameDialog::RenameDialog(std::vector<Path> items, QWidget* sheetParent, Store<GlobalState>* globalStore)
    : RenameDialog(std::move(items), sheetParent, Callback(), globalStore) {}

RenameDialog::RenameDialog(std::vector<Path> items, Callback callback, Store<GlobalState>* globalStore)
    : RenameDialog(std::move(items), nullptr, std::move(callback), globalStore) {
    // The window form announces its own closing, however it closes (button, Escape, Execute).
    connect(this, &QDialog::finished, this,
            [this] { globalStore_->dispatch(ApplicationEvents::windowClosed(this)); });
}

RenameDialog::RenameDialog(std::vector<Path> items, QWidget* parent, Callback callback, Store<GlobalState>* globalStore)
    : QDialog(parent),
      store_(std::make_unique<Store<RenameDialogState>>(RenameDialogState(std::move(items)))),
      callback_(std::move(callback)),
      globalStore_(globalStore != nullptr ? globalStore : &GlobalStore::shared()) {
    Ui::RenameDialog ui;
    ui.setupUi(this);
    InterfaceFile::awake(this);
    connectOutlets();
    windowDidLoad();
}

RenameDialog::~RenameDialog() = default;

void RenameDialog::connectOutlets() {
    executeButton = Outlets::find<QPushButton>(this, "executeButton");
    nameModificationType = Outlets::find<QComboBox>(this, "nameModificationType");
    nameValue = Outlets::find<QLineEdit>(this, "nameValue");
    replacementValue = Outlets::find<QLineEdit>(this, "replacementValue");
    replacementOccurances = Outlets::find<QComboBox>(this, "replacementOccurances");
    matchLocations = Outlets::find<QComboBox>(this, "matchLocations");
    warningTextContainer = Outlets::find<QWidget>(this, "warningTextContainer");
    warningText = Outlets::find<QLabel>(this, "warningText");
    warningIcon = Outlets::find<QLabel>(this, "warningIcon");
    prefixField = Outlets::find<QLineEdit>(this, "prefixField");
    suffixField = Outlets::find<QLineEdit>(this, "suffixField");
    occurancesAndLocationsContainer = Outlets::find<QWidget>(this, "occurancesAndLocationsContainer");
    withLabel = Outlets::find<QLabel>(this, "withLabel");
    shortenNamesCheckbox = Outlets::find<QCheckBox>(this, "shortenNamesCheckbox");
    maxNameLengthField = Outlets::find<QLineEdit>(this, "maxNameLengthField");
    caseSensitiveCheckbox = Outlets::find<QCheckBox>(this, "caseSensitiveCheckbox");
    maintainCaseCheckbox = Outlets::find<QCheckBox>(this, "maintainCaseCheckbox");
    caseTransformPopup = Outlets::find<QComboBox>(this, "caseTransformPopup");
    applicableItemsPopup = Outlets::find<QComboBox>(this, "applicableItemsPopup");
    previewTable = Outlets::find<QTableView>(this, "previewTable");
    enableValidationCheckbox = Outlets::find<QCheckBox>(this, "enableValidationCheckbox");
    applicableCountLabel = Outlets::find<QLabel>(this, "applicableCountLabel");
}

void RenameDialog::windowDidLoad() {
    globalStore_->dispatch(ApplicationEvents::windowOpened(this));

    subscribers_ = {
        std::make_shared<NameChangeInterfaceUpdater>(NameChangeInterfaceUpdater::Controls{
            nameModificationType, nameValue, replacementValue, matchLocations, warningTextContainer, warningText,
            warningIcon, occurancesAndLocationsContainer, withLabel}),
        std::make_shared<ViewToggler>(prefixField, false, [](const RenameDialogState& s) { return s.prefix.has_value(); }),
        std::make_shared<ViewToggler>(suffixField, false, [](const RenameDialogState& s) { return s.suffix.has_value(); }),
        std::make_shared<NameTrimUpdated>(shortenNamesCheckbox),
        std::make_shared<PreviewUpdater>(previewTable),
        std::make_shared<ViewToggler>(maintainCaseCheckbox, true,
                                      [](const RenameDialogState& s) { return s.mode == ChangeMode::replace(true); }),
        std::make_shared<ApplicableItemsUpdater>(applicableCountLabel),
    };
    putValuesOnPopupItems();
    subscribers_.push_back(std::make_shared<ExecuteButtonToggle>(executeButton));
    for (const auto& subscriber : subscribers_) store_->subscribe(subscriber.get(), this);
}

void RenameDialog::putValuesOnPopupItems() {
    putValues(caseTransformPopup, {QVariant(), QVariant::fromValue(CaseFormat::lower),
                                               QVariant::fromValue(CaseFormat::upper), QVariant::fromValue(CaseFormat::title)});
    putValues(replacementOccurances,
                               {QVariant::fromValue(ReplacementMode::first), QVariant::fromValue(ReplacementMode::last),
                                QVariant::fromValue(ReplacementMode::all)});
    putValues(matchLocations,
                             {QVariant::fromValue(MatchLocation::everywhere), QVariant::fromValue(MatchLocation::beginning),
                              QVariant::fromValue(MatchLocation::end)});
}

bool RenameDialog::isSheet() const { return parentWidget() != nullptr && windowModality() == Qt::WindowModal; }

template <typename T>
T* RenameDialog::senderOr(const QPointer<T>& outlet) const {
    if (auto* control = qobject_cast<T*>(sender())) return control;
    return outlet.data();
}

void RenameDialog::onModeChange() {
    const QComboBox* popup = senderOr(nameModificationType);
    if (popup == nullptr) return;
    const std::optional<int> tag = Outlets::itemTag(*popup, popup->currentIndex());
    if (const std::optional<ChangeMode> mode = tag ? ChangeMode::fromTag(*tag) : std::nullopt) {
        store_->dispatch(NameChangeModeUpdated(*mode));
    }
}

void RenameDialog::updatePrefix() {
    const auto* toggle = qobject_cast<QComboBox*>(sender());
    store_->dispatch(PrefixChanged(toggle == nullptr || toggle->currentIndex() == 0,
                                   prefixField ? prefixField->text() : QString()));
}

void RenameDialog::updateSuffix() {
    const auto* toggle = qobject_cast<QComboBox*>(sender());
    store_->dispatch(SuffixChanged(toggle == nullptr || toggle->currentIndex() == 0,
                                   suffixField ? suffixField->text() : QString()));
}

void RenameDialog::toggleNameTrimming() {
    if (const QAbstractButton* box = senderOr(shortenNamesCheckbox)) store_->dispatch(TrimNameToggled(box->isChecked()));
}

void RenameDialog::toggleCaseSensitivity() {
    if (const QAbstractButton* box = senderOr(caseSensitiveCheckbox)) {
        store_->dispatch(CaseSensitivityToggled(box->isChecked()));
    }
}

void RenameDialog::togglePreserveExtensions() {
    if (const auto* box = qobject_cast<QAbstractButton*>(sender())) {
        store_->dispatch(ExtensionPreservationChanged(box->isChecked()));
    }
}

void RenameDialog::onCaseFormatChanged() {
    store_->dispatch(CaseFormatChanged(selectedValue<CaseFormat>(senderOr(caseTransformPopup))));
}

void RenameDialog::onOccurancesAdjusted() {
    if (const auto mode = selectedValue<ReplacementMode>(senderOr(replacementOccurances))) {
        store_->dispatch(ReplacementModeChanged(*mode));
    }
}

void RenameDialog::onMatchLocationChanged() {
    if (const auto location = selectedValue<MatchLocation>(senderOr(matchLocations))) {
        store_->dispatch(MatchLocationsChanged(*location));
    }
}

void RenameDialog::controlTextDidChange() {
    const auto* field = qobject_cast<QLineEdit*>(sender());
    if (field == nullptr) return;
    const QString text = field->text();
    switch (Outlets::tag(field).value_or(-1)) {
    case 0: store_->dispatch(PatternUpdated(text)); break;
    case 1: store_->dispatch(ReplacementValueUpdated(text.isEmpty() ? std::nullopt : std::optional(text))); break;
    case 2: store_->dispatch(PrefixChanged(true, text)); break;
    case 3: store_->dispatch(SuffixChanged(true, text)); break;
    case 4:
        store_->dispatch(MaxNameLengthUpdated(text.isEmpty() ? std::nullopt : std::optional(integerValue(text))));
        break;
    default: break;
    }
}

void RenameDialog::execute() {
    const RenameDialogState state = store_->state();
    finalStrategy_ = state.strategy();
    if (!callback_) {
        if (isSheet()) done(1);
        return;
    }
    if (!finalStrategy_) return;
    const RenameOutcome outcome = callback_(finalStrategy_, state.items);
    if (outcome.succeeded()) {
        close();
        return;
    }
    if (!outcome.renamedItems.empty()) store_->dispatch(RenamedItemsRemoved(outcome.renamedItems));
    AlertRequest alert;
    alert.style = AlertRequest::Style::warning;
    alert.message = QString::fromStdString(outcome.error.message());
    if (!outcome.renamedItems.empty()) {
        alert.informativeText = Localizable::text("Items renamed before the error: %1. They have left this dialog.")
                                    .arg(outcome.renamedItems.size());
    }
    Alerts::shared()->run(alert);
}

void RenameDialog::cancel() {
    if (isSheet()) done(0);
    else close();
}

}  // namespace tavrin::rename
