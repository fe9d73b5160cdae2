#include "info_window/ui/DateAdjusterSheet.h"

#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "controls/InterfaceFile.h"
#include "controls/Outlets.h"
#include "platform/Localizable.h"
#include "ui_DateAdjusterSheet.h"
#include "utilities/Dispatch.h"

namespace tavrin::info {

namespace {

QString dateText(const std::optional<QDateTime>& date) { return date ? Dates::string(*date) : QString(); }

// The member of the components that a unit names.
int Dates::DateComponents::*member(int unit) {
    static constexpr std::array<int Dates::DateComponents::*, 6> members = {
        &Dates::DateComponents::year,
        &Dates::DateComponents::month,
        &Dates::DateComponents::day,
        &Dates::DateComponents::hour,
        &Dates::DateComponents::minute,
        &Dates::DateComponents::second,
    };
    return members[size_t(unit)];
}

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
    connectActions();
    windowDidLoad();
}

std::array<std::pair<QSpinBox*, DateAdjusterSheet::Unit>, 6> DateAdjusterSheet::steppers() const {
    return {{
        {ui_->yearStepper, Unit::year},
        {ui_->monthStepper, Unit::month},
        {ui_->dayStepper, Unit::day},
        {ui_->hourStepper, Unit::hour},
        {ui_->minuteStepper, Unit::minute},
        {ui_->secondStepper, Unit::second},
    }};
}

void DateAdjusterSheet::connectActions() {
    for (const auto& [stepper, unit] : steppers()) {
        Outlets::checkTag(*stepper, int(unit));
        // A spin box has no signal of a user's change alone: the sheet sets the steppers only
        // under a signal blocker (resetting them), so this hears the user alone.
        connect(stepper, &QSpinBox::valueChanged, this,
                [this, unit = unit](int offset) { onStepperUpdated(unit, offset); });
    }
    connect(ui_->resetButton, &QAbstractButton::clicked, this, &DateAdjusterSheet::resetCounters);
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &DateAdjusterSheet::abortAdjustment);
    connect(ui_->applyButton, &QAbstractButton::clicked, this, &DateAdjusterSheet::applyAdjustment);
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

// The stepper's value is its unit's offset from the starting date (read afresh on the calendar as
// it is now), not a step from the last change; the other units keep their offsets.
void DateAdjusterSheet::onStepperUpdated(Unit unit, int offset) {
    if (!value_ || !components_) return;
    const Dates::DateComponents start = Dates::dateComponents(*value_);
    components_.value().*member(int(unit)) = start.*member(int(unit)) + offset;
    // The stepper shows its offset itself; only the adjusted date is to be drawn.
    Dispatch::onMain([sheet = QPointer<DateAdjusterSheet>(this)] {
        if (sheet) sheet->showAdjustedDate();
    });
}

void DateAdjusterSheet::resetCounters() {
    for (const auto& [stepper, unit] : steppers()) {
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
