/*
 * Works the path out from the environment on each call, and neither creates the folder nor checks
 * that it exists.
 */
#include "platform/StateFolder.h"

#include <cstdlib>

#include "platform/AppIdentity.h"

namespace tavrin {

namespace StateFolder {

std::filesystem::path path() {
    std::filesystem::path state;
    // An empty value fails the test for '/' too, so it counts as unset.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/') {
        state = xdg;
    } else {
        const char* home = std::getenv("HOME");
        state = std::filesystem::path(home != nullptr ? home : "") / ".local" / "state";
    }
    return state / AppIdentity::identifier;
}

}  // namespace StateFolder

}  // namespace tavrin
