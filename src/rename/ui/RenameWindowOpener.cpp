#include "rename/ui/RenameWindowOpener.h"

#include "app/PathListText.h"
#include "app/WindowOpeners.h"
#include "platform/Log.h"
#include "rename/RenameByRule.h"
#include "utilities/Dispatch.h"
#include "utilities/ui/WindowPlacement.h"

namespace tavrin::rename {

RenameDialog::AsyncCallback renameInBackground() {
    return [](const RenamingStrategyPtr& rule, const std::vector<Path>& items, const RenameDialog::Reply& reply) {
        Dispatch::inBackground([rule, items, reply] {
            const RenameOutcome outcome = renameByRule(items, *rule, BatchFailure::stopsTheBatch);
            // Logged here too: the dialog may have closed before the outcome reaches it.
            if (!outcome.succeeded()) {
                LOG_WARNING(QStringLiteral("rename failed. error=%1 renamed=%2 items=%3")
                                .arg(QString::fromStdString(outcome.error.message()),
                                     pathListText(outcome.renamedItems), pathListText(items)));
            }
            reply(outcome);
        });
    };
}

void installRenameWindowOpener() {
    // The dialog announces itself open and closed; the global state holds it in between.
    WindowOpeners::shared().rename = [](const std::vector<Path>& items) {
        auto* dialog = new RenameDialog(items, renameInBackground());
        WindowPlacement::showNew(dialog);
    };
}

}  // namespace tavrin::rename
