#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "app/GlobalCommandCase.h"
#include "store/StoreEvent.h"

namespace tavrin {

// What a command record needs from the store that performs it.
struct CommandContext {
    using Dispatcher = std::function<void(StoreEventPtr)>;

    // The performing state's `selectedItems`, or none when that state has no selection.
    std::optional<std::vector<Path>> selection;
    std::function<QString()> stateDescription;
    // Dispatches on the performing store, from any thread.
    Dispatcher dispatch;

    // The command's items: its payload, else the selection, else none (the case's fallback).
    GlobalCommandCase::Items itemsFor(const GlobalCommandCase::Items& payload) const {
        return payload ? payload : selection;
    }
};

}  // namespace tavrin
