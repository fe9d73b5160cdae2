#pragma once

#include <filesystem>

namespace tavrin {

// The application's folder for what it keeps between launches besides its settings (log files,
// the analytics outbox): $XDG_STATE_HOME/org.tavrin.Tavrin, with ~/.local/state when
// XDG_STATE_HOME is unset or not an absolute path.
namespace StateFolder {
std::filesystem::path path();
}

}  // namespace tavrin
