/*
 * Registers the concrete alerts, panels and workspace as the shared services, which commands then
 * reach through calls such as Workspace::shared().
 */
#include "app/ui/ShellServices.h"

#include <memory>

#include "app/ui/DialogPanels.h"
#include "platform/ui/DesktopWorkspace.h"
#include "platform/ui/MessageBoxAlerts.h"

namespace tavrin {

namespace ShellServices {

void install() {
    Alerts::install(std::make_shared<MessageBoxAlerts>());
    OpenPanels::install(std::make_shared<DialogPanels>());
    Workspace::install(std::make_shared<DesktopWorkspace>());
}

}  // namespace ShellServices

}  // namespace tavrin
