#pragma once

#include <QString>

#include <optional>

#include "find_window/ActiveSearch.h"
#include "find_window/ResultAction.h"
#include "find_window/SearchDescriptor.h"
#include "find_window/SearchLocation.h"
#include "store/StoreEvent.h"

namespace tavrin::find {

// The state of one find window: what to search for and where, where results go, the limit, and
// the search under way. Besides changing itself, the reducer hands finished results on (to a new
// list window, the front list window or an info window, through the application's commands on
// the global store): results of a search ended from the window go where `resultAction` says, up
// to `maxResults`; a search that runs to its end opens a new list window with all its hits, and
// one with no hits opens nothing.
struct FindWindowState {
    SearchLocation location = SearchLocation::root();
    SearchDescriptor criteria;
    std::optional<ActiveSearch> currentSearch;
    ResultAction resultAction = ResultAction::newList;
    std::optional<int> maxResults;

    void react(const StoreEvent& event);

    QString description() const;
};

}  // namespace tavrin::find
