#pragma once

namespace tavrin::preferences {

// Fills `WindowOpeners::showPreferences`: a new preferences window per request, announced open on
// the global store and shown.
void installPreferencesWindowOpener();

}  // namespace tavrin::preferences
