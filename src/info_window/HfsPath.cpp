#include "info_window/HfsPath.h"

#include <QFile>
#include <QStorageInfo>

#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/FileStatus.h"

namespace tavrin::info {

namespace HfsPath {
namespace {

bool isBelow(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// The item's path with its folders resolved; the last component stays as it is, so a link is
// itself and not its target.
std::string resolved(const std::string& posixPath) {
    if (posixPath == "/" || posixPath.empty()) return "/";
    const size_t slash = posixPath.rfind('/');
    if (slash == std::string::npos) return posixPath;
    const std::string folder = slash == 0 ? "/" : posixPath.substr(0, slash);
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
    if (!real) return posixPath;
    const std::string base(real.get());
    return (base == "/" ? "" : base) + posixPath.substr(slash);
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The mount point of the volume holding `path` (resolved): of the nearest folder that Qt can
// name, starting with the item itself unless it is a link (a link lives on its folder's volume).
std::string mountPointOf(const std::string& path) {
    std::string probe = path;
    const std::optional<FileStatus> status = FileStatus::of(path, FileStatus::Follow::noFinalLink);
    if (!status || status->isSymbolicLink()) probe = parentOf(path);
    for (;;) {
        const QByteArray bytes = QByteArray::fromStdString(probe);
        if (QFile::encodeName(QFile::decodeName(bytes)) == bytes) {
            const QStorageInfo storage(QFile::decodeName(bytes));
            if (storage.isValid()) return QFile::encodeName(storage.rootPath()).toStdString();
        }
        if (probe == "/") return "/";
        probe = parentOf(probe);
    }
}

}  // namespace

QString join(const QString& volumeName, const std::string& mountPoint, const std::string& posixPath) {
    std::string below = posixPath;
    if (isBelow(posixPath, mountPoint)) below = posixPath.substr(mountPoint == "/" ? 0 : mountPoint.size());
    QString text = volumeName;
    size_t start = 0;
    while (start <= below.size()) {
        size_t end = below.find('/', start);
        if (end == std::string::npos) end = below.size();
        if (end > start) {
            QString component = QFile::decodeName(QByteArray::fromStdString(below.substr(start, end - start)));
            text += QLatin1Char(':') + component.replace(QLatin1Char(':'), QLatin1Char('/'));
        }
        start = end + 1;
    }
    return text;
}

QString of(const Path& item) {
    const std::string path = resolved(item.toAbsolutePath().posixPath());
    return join(item.volume(), mountPointOf(path), path);
}

}  // namespace HfsPath

}  // namespace tavrin::info
