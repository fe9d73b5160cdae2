#pragma once

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

#include "app/GlobalState.h"
#include "info_window/ui/DateSheet.h"
#include "info_window/EditableField.h"
#include "store/Store.h"

namespace Ui {
class DatePickerSheet;
}

namespace tavrin::info {

// Sets one of the three dates of an item: the day from the date picker, the time of day from the
// time picker. A time that the clocks skip that day becomes the next time that exists; one they
// pass twice, the first of the two.
//
// The sheet calls its callback once: with the date on Save, with none on Cancel (or Escape), and
// then ends itself when it is a sheet (a window-modal dialog with a parent, begun with `open()`);
// not attached to a window, it stays open. It announces `windowOpened` once its form has loaded
// and `windowClosed` when it closes. For a field that is not a date it logs an error and closes
// at once, without calling the callback.
class DatePickerSheetController : public DateSheet {
    Q_OBJECT

public:
    using Callback = std::function<void(std::optional<QDateTime>)>;

    DatePickerSheetController(EditableField field, std::optional<QDateTime> startingAt, Callback callback,
                              QWidget* sheetParent = nullptr, Store<GlobalState>* globalStore = nullptr);
    ~DatePickerSheetController() override;

    EditableField field() const { return field_; }
    const std::optional<QDateTime>& originalValue() const { return originalValue_; }

private:
    void windowDidLoad();
    // The actions, each connected to the signal a user causes on its control.
    void saveChanges();
    void abortChanges();
    void cancel() override { abortChanges(); }

    std::unique_ptr<Ui::DatePickerSheet> ui_;
    EditableField field_ = EditableField::created;
    std::optional<QDateTime> originalValue_;
    Callback callback_ = [](const std::optional<QDateTime>&) {};
    Store<GlobalState>* globalStore_;
    bool supported_ = true;
};

}  // namespace tavrin::info
