#include "app/commands/Destinations.h"

#include "platform/Log.h"

namespace tavrin {

namespace Destinations {

Path inFolder(const Path& folder, const Path& item) {
    const std::string source = item.posixPath();
    const std::string name = source.substr(source.rfind('/') + 1);
    const bool isDirectory = item.url().path().endsWith(QLatin1Char('/'));
    return Path(folder.fileSystem(), Path::appendingComponent(folder.url(), name, isDirectory));
}

bool isSameItem(const Path& source, const Path& destination) {
    return source.posixPath() == destination.posixPath();
}

void logFailure(const char* operation, const Path& source, const Path& destination, const std::error_code& error) {
    LOG_ERROR(QStringLiteral("failed to %1 file. source=%2 destination=%3 error=%4")
                  .arg(QLatin1String(operation), source.description(), destination.description(),
                       QString::fromStdString(error.message())));
}

}  // namespace Destinations

}  // namespace tavrin
