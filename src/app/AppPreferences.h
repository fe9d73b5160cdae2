#pragma once

namespace tavrin {

// The user-defaults keys of the application's preferences.
namespace AppPreferences {

inline constexpr const char* startupAction = "startupAction";  // text: a StartupAction raw value
inline constexpr const char* dropAction = "dropAction";        // text: a DropAction raw value
inline constexpr const char* debugLogs = "debugLogs";          // boolean
inline constexpr const char* dropKeys = "dropkeys";            // data: the user's drop-key bindings as JSON

}  // namespace AppPreferences

}  // namespace tavrin
