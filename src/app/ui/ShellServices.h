#pragma once

namespace tavrin {

// Installs the real services behind the application-wide commands: message-box alerts, the open
// panels of Dialogs, and the desktop's file manager and default applications. Called once at
// start-up, on the main thread, after the application object exists.
namespace ShellServices {

void install();

}  // namespace ShellServices

}  // namespace tavrin
