#include "app/OpenFilesRequest.h"

#include <QByteArray>
#include <QUrl>

#include <cctype>
#include <filesystem>

#include "platform/Log.h"

namespace tavrin {

namespace OpenFilesRequest {
namespace {

bool hasScheme(const std::string& argument) {
    const size_t colon = argument.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = argument[i];
        const bool schemeCharacter = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        if (!schemeCharacter) return false;
    }
    return std::isalpha(static_cast<unsigned char>(argument[0])) && argument.compare(colon, 3, "://") == 0;
}

}  // namespace

std::vector<std::string> pathsFromArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> paths;
    for (const auto& argument : arguments) {
        std::string path = argument;
        if (hasScheme(argument)) {
            const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(argument), QUrl::StrictMode);
            const bool local = url.isValid() && url.scheme() == "file" && (url.host().isEmpty() || url.host() == "localhost");
            if (!local) {
                LOG_WARNING("ignoring an argument that is not a file: " + argument);
                continue;
            }
            // Decoded to bytes, not text: a file name need not be valid UTF-8.
            path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
        }
        // An empty path would be taken as the working folder, and a NUL would end the path early in
        // every system call: neither names the item the user meant.
        if (path.empty()) {
            LOG_WARNING("ignoring an argument that names no file: " + argument);
            continue;
        }
        if (path.find('\0') != std::string::npos) {
            LOG_WARNING("ignoring an argument whose path holds a NUL: " + argument);
            continue;
        }
        std::error_code ignored;
        paths.push_back(std::filesystem::absolute(path, ignored).string());
    }
    return paths;
}

}  // namespace OpenFilesRequest

}  // namespace tavrin
