#pragma once

namespace tavrin::list {

// Fills the application-wide commands' entry for list windows: a new list window for every
// request, its items added to its store before it is shown (none for an empty list); and what
// the List menu asks of the key window when it is a list window.
void installListWindowOpener();

}  // namespace tavrin::list
