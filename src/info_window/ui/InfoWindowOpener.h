#pragma once

#include <vector>

#include "files/Path.h"

namespace tavrin::info {

class InfoWindow;

// Opens one info window for the items and shows it; an empty list opens nothing.
InfoWindow* openInfoWindow(std::vector<Path> items);

// The application-wide opener: finds out off the main thread which items are there, tells in one
// alert each that is not ("“none.txt” could not be found.") and opens one window for the rest.
void openInfoWindowForFound(std::vector<Path> items);

// Fills the application-wide commands' entry for info windows with `openInfoWindowForFound`.
void installInfoWindowOpener();

}  // namespace tavrin::info
