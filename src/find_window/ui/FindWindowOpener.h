#pragma once

namespace tavrin::find {

// Fills `WindowOpeners::showSearch`: a new find window for every request, held by the global
// state from its announcement, and shown.
void installFindWindowOpener();

}  // namespace tavrin::find
