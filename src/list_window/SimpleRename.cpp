#include "list_window/SimpleRename.h"

#include <QCoreApplication>

#include "files/FileNameValidation.h"
#include "files/FileSystem.h"
#include "list_window/ItemNames.h"
#include "list_window/ListWindowEvents.h"
#include "platform/Alerts.h"
#include "platform/HeldItem.h"
#include "platform/Localizable.h"
#include "platform/Log.h"
#include "store/Store.h"
#include "utilities/Dispatch.h"

namespace tavrin::list {

namespace {

std::error_code moveToNewName(const Path& item, const QString& newName, Path& destination) {
    // The check comes before the move, so a refused name never reaches the file system and
    // `destination` stays untouched.
    if (const std::error_code invalid = checkFileName(newName)) return invalid;
    // An item without a parent is treated as lying in the root.
    const Path folder = item.parent().value_or(item.fileSystem()->rootPath());
    destination = ItemNames::renamed(item, folder, newName);
    return item.fileSystem()->move(item, destination).error;
}

// Queued behind what the main thread is doing, so that the alert's own event loop never runs
// inside the cell editor that asked for the rename.
void showFailure() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {
            AlertRequest request;
            request.style = AlertRequest::Style::warning;
            request.message = Localizable::text("Name change failed");
            request.buttons = {Localizable::text("OK")};
            Alerts::shared()->run(request);
        },
        Qt::QueuedConnection);
}

}  // namespace

void SimpleRename::execute(const ListWindowState&, Store<ListWindowState>& store) const {
    if (newName == item.name()) return;
    Dispatch::inBackground([item = item, newName = newName, store = store.weak()] {
        Path destination = item;
        const std::error_code error = moveToNewName(item, newName, destination);
        if (error) {
            LOG_ERROR(QStringLiteral("failed to rename file. error=") + QString::fromStdString(error.message()));
            if (error == HeldItem::movedOrReplaced()) HeldItem::alertRefusal(item.name());
            else showFailure();
            return;
        }
        // Renamed in its folder, it is still the item the row read.
        store.dispatch(ItemsRenamed({{item, destination.holding(item.identity())}}, true));
    });
}

}  // namespace tavrin::list
