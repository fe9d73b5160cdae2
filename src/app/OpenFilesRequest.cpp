#include "app/OpenFilesRequest.h"

#include <QByteArray>
#include <QUrl>

#include <cctype>
#include <filesystem>

#include "files/LocalFileUrl.h"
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
            LocalFileUrl::Refusal refusal{};
            const std::optional<std::string> local =
                LocalFileUrl::posixPath(QUrl::fromEncoded(QByteArray::fromStdString(argument), QUrl::StrictMode), &refusal);
            if (!local) {
                switch (refusal) {
                case LocalFileUrl::Refusal::notLocalFile:
                    LOG_WARNING("ignoring an argument that is not a file: " + argument);
                    break;
                case LocalFileUrl::Refusal::namesNothing:
                    LOG_WARNING("ignoring an argument that names no file: " + argument);
                    break;
                case LocalFileUrl::Refusal::holdsNul:
                    LOG_WARNING("ignoring an argument whose path holds a NUL: " + argument);
                    break;
                }
                continue;
            }
            path = *local;
        }
        // An empty path would be taken as the working folder: it names no item the user meant.
        if (path.empty()) {
            LOG_WARNING("ignoring an argument that names no file: " + argument);
            continue;
        }
        std::error_code ignored;
        paths.push_back(std::filesystem::absolute(path, ignored).string());
    }
    return paths;
}

}  // namespace OpenFilesRequest

}  // namespace tavrin
