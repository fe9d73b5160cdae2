/*
 * Records the typed name in the shared history as a search starts; other events and absent names
 * change nothing.
 */
#include "find_window/NameHistoryRecorder.h"

#include "find_window/FindWindowEvents.h"

namespace tavrin::find {

void NameHistoryRecorder::reduced(const StoreEvent& event, const FindWindowState&, const FindWindowState&) {
    if (!event.is<SearchStarted>() || !typedName_) return;
    if (const std::optional<QString> name = typedName_()) history_->record(*name);
}

}  // namespace tavrin::find
