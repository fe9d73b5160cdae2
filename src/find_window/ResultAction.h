#pragma once

#include <optional>

namespace tavrin::find {

// Where the results of a search ended from the window go. The raw values are the tags of the
// result-action pop-up's items.
enum class ResultAction {
    newList = 0,
    addToFrontList = 1,
    infoWindow = 4
};

// None for a raw value that names no action.
inline std::optional<ResultAction> resultAction(int rawValue) {
    switch (rawValue) {
    case int(ResultAction::newList): return ResultAction::newList;
    case int(ResultAction::addToFrontList): return ResultAction::addToFrontList;
    case int(ResultAction::infoWindow): return ResultAction::infoWindow;
    default: return std::nullopt;
    }
}

}  // namespace tavrin::find
