#pragma once

#include <QDateTime>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/GlobalState.h"
#include "info_window/ui/DateSheet.h"
#include "formatters/Dates.h"
#include "info_window/TimestampType.h"
#include "store/Store.h"

class QSpinBox;

namespace Ui {
class DateAdjusterSheet;
}

namespace tavrin::info {

// Shifts a date by years, months, days, hours, minutes and seconds. Each stepper holds its unit's
// offset from the starting date (not a step from the last change); the calendar carries a value
// beyond a unit's range into the larger units, so 14 months are a year and two months, and 31
// January plus a month is 2 March. A Qt spin box is a stepper and its counter in one control.
//
// The sheet calls its callback once: with the adjusted date on Apply, with none on Cancel (or
// Escape), and then ends itself when it is a sheet (a window-modal dialog with a parent, begun
// with `open()`); not attached to a window, it stays open. Whoever opens it announces
// `windowClosed` when it has ended; it announces `windowOpened` itself once its form has loaded.
class DateAdjusterSheet : public DateSheet {
    Q_OBJECT

public:
    using Callback = std::function<void(std::optional<QDateTime>)>;

    DateAdjusterSheet(TimestampType type, QDateTime date, Callback callback, QWidget* sheetParent = nullptr,
                      Store<GlobalState>* globalStore = nullptr);
    ~DateAdjusterSheet() override;

    const std::optional<QDateTime>& value() const { return value_; }
    std::optional<TimestampType> type() const { return type_; }
    // The adjusted date's units, as the calendar is to make the date of them.
    const std::optional<Dates::DateComponents>& components() const { return components_; }

private:
    // The unit a stepper offsets: the tag the interface file gives it (its "tag" property).
    enum class Unit {
        year = 0,
        month = 1,
        day = 2,
        hour = 3,
        minute = 4,
        second = 5
    };

    // The one table from stepper to its unit, checked against the tags in the file.
    std::array<std::pair<QSpinBox*, Unit>, 6> steppers() const;
    void connectActions();
    void windowDidLoad();
    void showAdjustedDate();
    void cancel() override { abortAdjustment(); }

    // The actions, each connected to the signal a user causes on its control.
    void onStepperUpdated(Unit unit, int offset);
    void resetCounters();
    void abortAdjustment();
    void applyAdjustment();

    std::unique_ptr<Ui::DateAdjusterSheet> ui_;
    std::optional<QDateTime> value_;
    std::optional<TimestampType> type_;
    std::optional<Dates::DateComponents> components_;
    Callback completionCallback_;
    Store<GlobalState>* globalStore_;
};

}  // namespace tavrin::info
