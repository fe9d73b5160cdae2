#include "files/Path.h"

#include "platform/Localizable.h"
#include "files/FileSystem.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tavrin {

namespace {

const QByteArray kSlash("/");
// What QUrl itself leaves unencoded in a path: encoding these too would make the URL of "a (1)"
// differ from the one the platform makes for it (QUrl::fromLocalFile, URLs handed in), and so
// make two Paths of one item.
const QByteArray kKeptInName("!$&'()*+,;=:@[]");

// The path as it is kept inside the URL: percent-encoded bytes.
QByteArray encodedPath(const QUrl& url) { return url.path(QUrl::FullyEncoded).toLatin1(); }

QByteArray withoutTrailingSlashes(QByteArray path) {
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    return path;
}

QUrl withEncodedPath(const QUrl& url, const QByteArray& encoded) {
    QUrl result = url;
    result.setPath(QString::fromLatin1(encoded), QUrl::TolerantMode);
    return result;
}

std::string workingFolder() {
    std::string buffer(4096, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

std::string absolute(const std::string& posixPath) {
    if (!posixPath.empty() && posixPath.front() == '/') return posixPath;
    std::string base = workingFolder();
    if (base.back() != '/') base += '/';
    return base + posixPath;
}

}  // namespace

Path::Path(std::shared_ptr<FileSystem> fileSystem, QUrl url) : fileSystem_(std::move(fileSystem)), url_(std::move(url)) {}

std::string Path::posixPath() const {
    const QByteArray bytes = QByteArray::fromPercentEncoding(withoutTrailingSlashes(encodedPath(url_)));
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString Path::description() const { return QString::fromStdString(posixPath()); }

QString Path::volume() const {
    if (fileSystem_) {
        if (auto name = fileSystem_->volumeName(*this)) return *name;
    }
    return Localizable::text("Unknown");
}

QString Path::name() const {
    const std::string path = posixPath();
    if (path == "/") return QStringLiteral("/");
    const size_t slash = path.rfind('/');
    return QString::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::optional<Path> Path::parent() const {
    QByteArray path = withoutTrailingSlashes(encodedPath(url_));
    const qsizetype slash = path.lastIndexOf('/');
    path = slash < 0 ? QByteArray("./") : path.left(slash + 1);
    const QUrl parentUrl = withEncodedPath(url_, path).adjusted(QUrl::NormalizePathSegments);
    if (parentUrl == url_) return std::nullopt;
    return Path(fileSystem_, parentUrl);
}

bool Path::isAbsolute() const { return encodedPath(url_).startsWith('/'); }

Path Path::normalize() const { return Path(fileSystem_, url_.adjusted(QUrl::NormalizePathSegments)); }

Path Path::toAbsolutePath() const {
    if (isAbsolute()) return *this;
    const bool folder = encodedPath(url_).endsWith('/');
    return Path(fileSystem_, fileUrl(absolute(posixPath()), folder));
}

QUrl Path::fileUrl(const std::string& posixPath, bool isDirectory) {
    QByteArray encoded = QByteArray::fromStdString(absolute(posixPath)).toPercentEncoding(kSlash + kKeptInName);
    if (isDirectory && !encoded.endsWith('/')) encoded += '/';
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QString::fromLatin1(encoded), QUrl::TolerantMode);
    return url;
}

QUrl Path::fileUrlForItem(const std::string& posixPath) {
    const QByteArray trimmed = withoutTrailingSlashes(QByteArray::fromStdString(absolute(posixPath)));
    struct stat status {};
    const bool folder = lstat(trimmed.constData(), &status) == 0 && S_ISDIR(status.st_mode);
    return fileUrl(trimmed.toStdString(), folder);
}

QUrl Path::appendingComponent(const QUrl& directory, const std::string& name, bool isDirectory) {
    QByteArray encoded = encodedPath(directory);
    if (!encoded.endsWith('/')) encoded += kSlash;
    encoded += QByteArray::fromStdString(name).toPercentEncoding(kKeptInName);
    if (isDirectory) encoded += kSlash;
    return withEncodedPath(directory, encoded);
}

}  // namespace tavrin
