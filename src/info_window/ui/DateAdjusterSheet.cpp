#include "info_window/ui/DateAdjusterSheet.h"

#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "controls/InterfaceFile.h"
#include "main_menu/MainMenu.h"
#include "platform/Localizable.h"
#include "ui_DateAdjusterSheet.h"
#include "utilities/Dispatch.h"
#include "controls/Outlets.h"

namespace tavrin::info {

namespace {

// The unit each stepper's tag names, in tag order 0 to 5.
constexpr std::array<int Dates::DateComponents::*, 6> unitsByTag = {
    &Dates::DateComponents::year, &Dates::DateComponents::month,  &Dates::DateComponents::day,
    &Dates::DateComponents::hour, &Dates::DateComponents::minute, &Dates::DateComponents::second,
};

QString dateText(const std::optional<QDateTime>& date) { return date ? Dates::string(*date) : QString(); }

}  // namespace

DateAdjusterSheet::DateAdjusterSheet(TimestampType type, QDateTime date, Callback callback, QWidget* sheetParent,
                                     Store<GlobalState>* globalStore)
    : DateSheet(sheetParent),
      ui_(std::make_unique<Ui::DateAdjusterSheet>()),
      value_(std::move(date)),
      type_(type),
      components_(Dates::dateComponents(*value_)),
      completionCallback_(std::move(callback)),
      globalStore_(globalStore != nullptr ? globalStore : &GlobalStore::shared()) {
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    layout()->setMenuBar(MainMenu::create(this));
    for (QSpinBox* stepper : {ui_->yearStepper, ui_->monthStepper, ui_->dayStepper, ui_->hourStepper,
                              ui_->minuteStepper, ui_->secondStepper}) {
        // A spin box has no signal of its own for a user's change; the counters are set from code
        // only under a signal blocker, so this hears the user alone.
        connect(stepper, &QSpinBox::valueChanged, this, &DateAdjusterSheet::onStepperUpdated);
    }
    connect(ui_->resetButton, &QPushButton::clicked, this, &DateAdjusterSheet::resetCounters);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &DateAdjusterSheet::abortAdjustment);
    connect(ui_->applyButton, &QPushButton::clicked, this, &DateAdjusterSheet::applyAdjustment);
    windowDidLoad();
}

DateAdjusterSheet::~DateAdjusterSheet() = default;

void DateAdjusterSheet::windowDidLoad() {
    globalStore_->dispatch(ApplicationEvents::windowOpened(this));
    if (type_) {
        const QString text = Localizable::text(title(*type_));
        ui_->modalTitle->setText(text);
        setWindowTitle(text);
    }
    ui_->currentDate->setText(dateText(value_));
    ui_->adjustedDate->setText(dateText(value_));
    resetCounters();
}

void DateAdjusterSheet::onStepperUpdated() {
    if (auto* stepper = qobject_cast<QSpinBox*>(sender())) stepperUpdated(stepper);
}

void DateAdjusterSheet::stepperUpdated(QSpinBox* stepper) {
    const std::optional<int> tag = Outlets::tag(stepper);
    if (!tag || *tag < 0 || *tag >= int(unitsByTag.size()) || !value_ || !components_) return;
    const int offset = stepper->value();
    // Offset from the starting date's unit, read afresh on the calendar as it is now.
    const Dates::DateComponents start = Dates::dateComponents(*value_);
    components_.value().*unitsByTag[size_t(*tag)] = start.*unitsByTag[size_t(*tag)] + offset;
    // The stepper shows its offset itself; only the adjusted date is to be drawn.
    Dispatch::onMain([sheet = QPointer<DateAdjusterSheet>(this)] {
        if (sheet) sheet->showAdjustedDate();
    });
}

void DateAdjusterSheet::resetCounters() {
    for (QSpinBox* stepper : {ui_->yearStepper, ui_->monthStepper, ui_->dayStepper, ui_->hourStepper,
                              ui_->minuteStepper, ui_->secondStepper}) {
        const QSignalBlocker quiet(stepper);
        stepper->setValue(0);
    }
    if (value_) components_ = Dates::dateComponents(*value_);
    showAdjustedDate();
}

void DateAdjusterSheet::showAdjustedDate() {
    const std::optional<QDateTime> adjusted = components_ ? Dates::make(*components_) : std::nullopt;
    ui_->adjustedDate->setText(dateText(adjusted));
}

void DateAdjusterSheet::abortAdjustment() {
    if (completionCallback_) completionCallback_(std::nullopt);
    endSheet(QDialog::Rejected);
}

// The steppers' ranges keep the offsets within what the calendar can make a date of; should it
// make none, the sheet stays open with the adjusted date empty, for the user to change or cancel.
void DateAdjusterSheet::applyAdjustment() {
    const std::optional<QDateTime> adjusted = components_ ? Dates::make(*components_) : std::nullopt;
    if (!adjusted) return;
    if (completionCallback_) completionCallback_(adjusted);
    endSheet(QDialog::Accepted);
}

}  // namespace tavrin::info
