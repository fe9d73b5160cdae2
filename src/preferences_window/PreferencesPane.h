#pragma once

#include <QString>

#include <system_error>

namespace tavrin::preferences {

// One pane of the preferences window. The window acts on the visible pane only.
class PreferencesPane {
public:
    virtual ~PreferencesPane() = default;

    // "general", "dropkeys" or "advanced", for the log.
    virtual QString name() const = 0;
    // Sets the controls from the stored settings.
    virtual void revertChanges() = 0;
    // Sets the controls to the built-in defaults; nothing is stored.
    virtual void applyDefaults() = 0;
    // Stores the controls in the user defaults; no error means they are saved.
    virtual std::error_code save() = 0;
};

}  // namespace tavrin::preferences
