/*
 * Both commands share one routine and differ only in the setter they hand it and the texts for the
 * log and the alert. The selection is read before the job is queued, so a later change of
 * selection does not alter what is cleared. The job works through the items one by one, then
 * reports through a weak reference to the store, which the queued work therefore does not keep
 * alive.
 */
#include "list_window/ClearCodeCommands.h"

#include "files/AppleAttributeView.h"
#include "files/FileSystem.h"
#include "files/MutableAppleAttributes.h"
#include "list_window/ListWindowEvents.h"
#include "platform/Alerts.h"
#include "platform/HeldItem.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "store/Store.h"
#include "utilities/Dispatch.h"

namespace tavrin::list {

namespace {

using Setter = void (MutableAppleAttributes::*)(std::optional<QString>);

// In the background: an editable copy reads every property of its view, and a folder's data size
// walks the folder's whole tree.
// A code that could not be cleared is no silent failure: the alert names the item and the code.
void clearCode(const ListWindowState& state, Store<ListWindowState>& store, Setter clear, const char* failure,
               const char* alertText) {
    // `failure` and `alertText` are captured as bare pointers, so they must outlive the job, as
    // string literals do.
    Dispatch::inBackground([items = state.selectedItems(), clear, failure, alertText, store = store.weak()] {
        for (const Path& item : items) {
            const auto view = item.fileSystem()->finderAttributes(item);
            if (!view) continue;
            // The setter changes this copy only; the item is written by `updateFinderAttributes`
            // below.
            MutableAppleAttributes values(*view);
            (values.*clear)(std::nullopt);
            try {
                item.fileSystem()->updateFinderAttributes(item, values);
            } catch (const std::system_error& error) {
                LOG_WARNING(QLatin1String(failure) + item.description() + QStringLiteral(". error=") +
                            QString::fromLocal8Bit(error.what()));
                if (error.code() == HeldItem::movedOrReplaced()) {
                    // This refusal has an alert of its own; `continue` keeps the general one from
                    // following it.
                    HeldItem::alertRefusal(item.name());
                    continue;
                }
                Dispatch::onMain([text = Localizable::text(alertText).arg(item.name()),
                                  detail = QString::fromStdString(error.code().message())] {
                    Alerts::shared()->run({AlertRequest::Style::warning, {}, text, detail, {}});
                });
            }
        }
        store.dispatch(LoadedDataInvalidated());
    });
}

}  // namespace

void ClearCreatorCommand::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    clearCode(state, store, &MutableAppleAttributes::setCreatorCode, "failed to clear creator code for ",
              "The creator code of “%1” could not be changed.");
}

void ClearTypeCommand::execute(const ListWindowState& state, Store<ListWindowState>& store) const {
    clearCode(state, store, &MutableAppleAttributes::setTypeCode, "failed to clear type code for ",
              "The type code of “%1” could not be changed.");
}

}  // namespace tavrin::list
