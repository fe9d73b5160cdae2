#pragma once

#include <vector>

#include "files/Path.h"

namespace tavrin::info {

class InfoWindow;

// Opens one info window for the items and shows it; an empty list opens nothing.
InfoWindow* openInfoWindow(const std::vector<Path>& items);

// Fills the application-wide commands' entry for info windows with `openInfoWindow`.
void installInfoWindowOpener();

}  // namespace tavrin::info
