/*
 * Lets the user pick a date and time for one field and hands the result to a callback.
 * Construction loads the form, wires the buttons and fills the pickers, announcing the opened
 * window to the global store; the dialog's finished signal later announces the closed one. Save
 * passes the picked date and Cancel passes none, each before ending the sheet. A field without a
 * timestamp type makes the dialog reject itself without calling back.
 */
#include "info_window/ui/DatePickerSheetController.h"

#include <QLayout>
#include <QMenuBar>
#include <QTimer>

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "controls/InterfaceFile.h"
#include "formatters/Dates.h"
#include "info_window/TimestampType.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "ui_DatePickerSheet.h"

namespace tavrin::info {

DatePickerSheetController::DatePickerSheetController(EditableField field, std::optional<QDateTime> startingAt,
                                                     Callback callback, QWidget* sheetParent,
                                                     Store<GlobalState>* globalStore)
    : DateSheet(sheetParent),
      ui_(std::make_unique<Ui::DatePickerSheet>()),
      field_(field),
      originalValue_(std::move(startingAt)),
      globalStore_(globalStore != nullptr ? globalStore : &GlobalStore::shared()) {
    // An empty callback leaves the member's initial value in place; saving and cancelling call it
    // without a check.
    if (callback) callback_ = std::move(callback);
    ui_->setupUi(this);
    InterfaceFile::awake(this);
    connect(ui_->saveButton, &QPushButton::clicked, this, &DatePickerSheetController::saveChanges);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &DatePickerSheetController::abortChanges);
    // However the window closes (Save, Cancel, Escape, the close box, an unsupported field).
    connect(this, &QDialog::finished, this, [this] { globalStore_->dispatch(ApplicationEvents::windowClosed(this)); });
    windowDidLoad();
}

// Defined here because deleting the form through its unique_ptr needs the complete Ui type.
DatePickerSheetController::~DatePickerSheetController() = default;

void DatePickerSheetController::windowDidLoad() {
    globalStore_->dispatch(ApplicationEvents::windowOpened(this));
    const std::optional<TimestampType> type = timestampType(field_);
    if (!type) {
        LOG_ERROR("tried to set unsupported timetamp");
        // Save and Cancel do nothing from here on, so the callback stays uncalled until the queued
        // close runs.
        supported_ = false;
        // Closed once whoever made it has had the chance to begin it, so that it cannot be shown
        // again after closing.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    const QString text = title(*type);
    ui_->sheetTitle->setText(text);
    setWindowTitle(text);

    // Without an original date the pickers start at the present moment, while the current value
    // reads "None".
    const QDateTime start = originalValue_.value_or(QDateTime::currentDateTime());
    // Only whole seconds reach the pickers: 10:15:30.750 is offered as 10:15:30, and saving it
    // untouched passes on no fraction.
    const Dates::DateComponents units = Dates::dateComponents(start);
    ui_->datePicker->setDate(QDate(units.year, units.month, units.day));
    ui_->timePicker->setTime(QTime(units.hour, units.minute, units.second));
    ui_->currentValue->setText(originalValue_ ? Dates::string(*originalValue_) : Localizable::text("None"));
}

void DatePickerSheetController::saveChanges() {
    if (!supported_) return;
    const QDate day = ui_->datePicker->date();
    const QTime time = ui_->timePicker->time();
    const std::optional<QDateTime> date =
        Dates::make({day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()});
    // Called before the sheet ends, so the receiver has the date before the closed window is
    // announced.
    callback_(date);
    endSheet(QDialog::Accepted);
}

void DatePickerSheetController::abortChanges() {
    if (!supported_) return;
    callback_(std::nullopt);
    endSheet(QDialog::Rejected);
}

}  // namespace tavrin::info
