#pragma once

#include <QString>

#include <array>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/DropAction.h"
#include "app/DropKeys.h"

namespace tavrin {
class UserDefaults;
}

namespace tavrin::preferences {

// The Drop Keys pane's side of the "dropkeys" setting. Only info, list, rename, move and copy are
// loaded, defaulted and saved; the setting holds the bindings that differ from the built-in ones.
namespace DropKeySettings {

// What each of the pane's nine fields holds, by the tag of its action; none when it holds no binding.
using FieldValues = std::array<std::optional<DropKeys>, 9>;

// The actions the setting holds, in the order the pane fills its fields from it.
const std::array<DropAction, 5>& storedActions();

// The binding to store for an action: none when there is none or it equals the built-in one.
// Two bindings are equal when both members are: a present empty modifier set differs from an
// absent one.
std::optional<DropKeys> coalesce(const std::optional<DropKeys>& setting, DropAction action);

// The bindings the five fields show after loading, in `storedActions` order: the stored one, else
// the built-in one. None when the setting is missing, or when it cannot be decoded ("failed to
// load settings: " is logged): the fields then keep what they show.
std::optional<std::vector<std::pair<DropAction, DropKeys>>> load(const UserDefaults& defaults);

// Stores the five fields' bindings that differ from the built-in ones under "dropkeys" and writes
// the settings file. A failure is logged, sent as the usage event "dropkey-save-failure" and
// answered; the stored setting is then the one before.
std::error_code save(UserDefaults& defaults, const FieldValues& fields);

}  // namespace DropKeySettings

}  // namespace tavrin::preferences
