#pragma once

#include <QString>

#include <array>
#include <optional>
#include <system_error>

#include "app/DropAction.h"
#include "app/StartupAction.h"

namespace tavrin {
class UserDefaults;
}

namespace tavrin::preferences {

// What the General pane's two pop-ups offer and how the stored texts select their items. An item
// without a value is a separator.
namespace GeneralPreferences {

// Items 0, 2 and 3: no action, a new list window, the find window.
const std::array<std::optional<StartupAction>, 4>& startupActionItems();
// Items 0, 1 and 3: the info window, a list window, the rename dialog.
const std::array<std::optional<DropAction>, 4>& dropActionItems();

// The item for a stored "startupAction": 0 (no action) when it is absent or names nothing offered.
int startupActionItem(const std::optional<QString>& stored);
// The item for a stored "dropAction": 0 (info) when it is absent or no drop action; a drop action
// that is not offered also gives 0, after the warning "unsupported default action: ".
int dropActionItem(const std::optional<QString>& stored);

// Stores the raw values of the actions chosen as texts (a pop-up with nothing chosen stores
// nothing) and writes the settings file; answers why that failed.
std::error_code save(UserDefaults& defaults, std::optional<StartupAction> startupAction,
                     std::optional<DropAction> dropAction);

}  // namespace GeneralPreferences

}  // namespace tavrin::preferences
