/*
 * Lets the user choose a new date for one timestamp field of the shown item. The command reads the
 * current dates where it is executed, then moves to the main thread to open one of two sheets on
 * the info window. The answer returns to the info window's store, while the sheet's closing is
 * reported to the global store.
 */
#include "info_window/ui/UpdateDate.h"

#include <QPointer>
#include <QWidget>

#include "app/ApplicationEvents.h"
#include "app/GlobalStore.h"
#include "files/Files.h"
#include "info_window/InfoWindowEvents.h"
#include "info_window/TimestampType.h"
#include "info_window/UpdateField.h"
#include "info_window/ui/DateAdjusterSheet.h"
#include "info_window/ui/DatePickerSheetController.h"
#include "platform/Log.h"
#include "utilities/Dispatch.h"

namespace tavrin::info {

namespace {

std::optional<QDateTime> startingDate(EditableField field, const FileDates& dates) {
    switch (field) {
    case EditableField::created: return dates.creation;
    case EditableField::modified: return dates.lastModified;
    case EditableField::accessed: return dates.lastAccessed;
    default: return std::nullopt;
    }
}

}  // namespace

void UpdateDate::execute(const InfoWindowState& state, Store<InfoWindowState>& store) const {
    const std::optional<TimestampType> type = timestampType(field);
    const std::optional<Path> item = state.displayedPath();
    if (!type || !item) return;
    const std::optional<FileDates> dates = Files::dates(*item);
    if (!dates) {
        LOG_WARNING(QStringLiteral("no dates to start from. item=") + item->description());
        return;
    }
    const std::optional<QDateTime> date = startingDate(field, *dates);
    // The adjuster dereferences the date, so it needs one; the picker accepts none. With no
    // creation date, adjusting stops here, but picking still opens its sheet.
    if (adjust && !date) {
        LOG_INFO(QStringLiteral("no date to adjust. item=") + item->description() + QStringLiteral(" field=") +
                 caseName(field));
        return;
    }

    Store<GlobalState>* global = globalStore != nullptr ? globalStore : &GlobalStore::shared();
    // Captures copies of the members rather than this, so the closure does not depend on the
    // command still existing when it runs. The window may have gone by then, hence the check
    // inside.
    Dispatch::onMain(
        [field = field, adjust = adjust, type = *type, date, global, window = window, store = store.weak()] {
            QWidget* parent = window.data();
            if (parent == nullptr) {
                LOG_WARNING(QStringLiteral("no window to show the date sheet on. field=") + caseName(field));
                return;
            }
            // A chosen date becomes an UpdateField; an answer without one changes no field and
            // only dispatches InterfaceInvalidated.
            const auto answered = [field, store](std::optional<QDateTime> chosen) {
                if (chosen) store.perform(UpdateField(field, FieldValue(*chosen)));
                else store.dispatch(InterfaceInvalidated());
            };
            QDialog* sheet = nullptr;
            if (adjust) sheet = new DateAdjusterSheet(type, *date, answered, parent, global);
            else sheet = new DatePickerSheetController(field, date, answered, parent, global);
            // Connected before open(), which returns at once; finished fires however the sheet is
            // closed, with or without a date.
            QObject::connect(sheet, &QDialog::finished, sheet,
                             [global, sheet] { global->dispatch(ApplicationEvents::windowClosed(sheet)); });
            sheet->open();
        });
}

}  // namespace tavrin::info
