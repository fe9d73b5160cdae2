#include "app/commands/Destinations.h"

#include "platform/Localizable.h"
#include "platform/Log.h"

namespace tavrin {

namespace Destinations {
namespace {

void logFailure(const char* operation, const Path& source, const Path& destination, const std::error_code& error) {
    LOG_ERROR(QStringLiteral("failed to %1 file. source=%2 destination=%3 error=%4")
                  .arg(QLatin1String(operation), source.description(), destination.description(),
                       QString::fromStdString(error.message())));
}

}  // namespace

Path inFolder(const Path& folder, const Path& item) {
    const std::string source = item.posixPath();
    const std::string name = source.substr(source.rfind('/') + 1);
    return folder.child(name, item.isListedFolder());
}

bool isSameItem(const Path& source, const Path& destination) {
    return source.posixPath() == destination.posixPath();
}

void Failures::add(const Path& source, const Path& destination, const std::error_code& error) {
    logFailure(operation_ == Operation::copy ? "copy" : "move", source, destination, error);
    items_.push_back({source.name(), QString::fromStdString(error.message())});
}

void Failures::showAny() const {
    if (items_.empty()) return;
    const QString message = operation_ == Operation::copy ? Localizable::text("Copying to \"%1\" failed.")
                                                          : Localizable::text("Moving to \"%1\" failed.");
    CommandFailure::show(message.arg(folder_.name()), items_);
}

}  // namespace Destinations

}  // namespace tavrin
