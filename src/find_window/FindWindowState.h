#pragma once

#include <QString>

#include <cstddef>
#include <optional>

#include "find_window/ActiveSearch.h"
#include "find_window/ResultAction.h"
#include "find_window/SearchDescriptor.h"
#include "find_window/SearchLocation.h"
#include "store/StoreEvent.h"

namespace tavrin::find {

// The state of one find window, a value: what to search for and where, where results go, the
// limit, and the search under way with its hits. The reducer only changes these fields; what
// follows from a search's end (cancelling its walk, handing its hits on) is done by the store's
// effects (makeFindWindowStore): results of a search ended from the window go where
// `resultAction` says, up to `resultLimit()`; a search that runs to its end opens a new list
// window with all its hits, and one with no hits opens nothing.
struct FindWindowState {
    SearchLocation location = SearchLocation::root();
    SearchDescriptor criteria;
    std::optional<ActiveSearch> currentSearch;
    ResultAction resultAction = ResultAction::newList;
    std::optional<int> maxResults;

    void react(const StoreEvent& event);

    // How many hits a search ended from the window hands on: `maxResults`, or all without one.
    size_t resultLimit() const;

    QString description() const;
};

}  // namespace tavrin::find
