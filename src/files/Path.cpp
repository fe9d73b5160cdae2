#include "files/Path.h"

#include "platform/HeldItem.h"
#include "platform/Localizable.h"
#include "files/FileSystem.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace tavrin {

namespace {

// What QUrl itself leaves unencoded in a path: encoding these too would make the URL of "a (1)"
// differ from the one the platform makes for it (QUrl::fromLocalFile, URLs handed in), and so
// make two Paths of one item.
constexpr std::string_view kKeptInName = "!$&'()*+,;=:@[]";

// The path as it is kept inside the URL: percent-encoded bytes.
QByteArray encodedPath(const QUrl& url) { return url.path(QUrl::FullyEncoded).toLatin1(); }

// The bytes a name keeps as they are: what RFC 3986 leaves unreserved and the characters QUrl
// itself leaves alone (kKeptInName); a path keeps its separators too.
constexpr std::array<bool, 256> keptBytes(bool separator) {
    std::array<bool, 256> kept{};
    kept['/'] = separator;
    for (int c = 'a'; c <= 'z'; ++c) kept[size_t(c)] = true;
    for (int c = 'A'; c <= 'Z'; ++c) kept[size_t(c)] = true;
    for (int c = '0'; c <= '9'; ++c) kept[size_t(c)] = true;
    for (const char c : std::string_view("-._~")) kept[size_t(static_cast<unsigned char>(c))] = true;
    for (const char c : kKeptInName) kept[size_t(static_cast<unsigned char>(c))] = true;
    return kept;
}
constexpr std::array<bool, 256> kKeptInPath = keptBytes(true);
constexpr std::array<bool, 256> kKeptInComponent = keptBytes(false);

// `prefix` followed by the percent-encoded form of `bytes`, as QByteArray::toPercentEncoding
// makes it (with "/" and kKeptInName kept for a path, kKeptInName for a name), built straight
// into the text a QUrl takes: a search makes one for every hit, a listing one for every entry.
QString percentEncoded(const QString& prefix, std::string_view bytes, const std::array<bool, 256>& kept,
                       bool trailingSlash) {
    static constexpr char hex[] = "0123456789ABCDEF";
    QString encoded(prefix.size() + qsizetype(bytes.size() * 3 + 1), Qt::Uninitialized);
    QChar* out = std::copy(prefix.begin(), prefix.end(), encoded.data());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (kept[byte]) {
            *out++ = QChar(byte);
        } else {
            *out++ = QChar('%');
            *out++ = QChar(hex[byte >> 4]);
            *out++ = QChar(hex[byte & 15]);
        }
    }
    if (trailingSlash && (out == encoded.data() || out[-1] != QChar('/'))) *out++ = QChar('/');
    encoded.truncate(qsizetype(out - encoded.data()));
    return encoded;
}

int hexValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The bytes of a path as QUrl keeps it (its pretty form: characters that came from valid UTF-8
// stand decoded, every other byte and "%" itself stay percent-encoded), without its trailing
// separators, in one pass: a character gives its UTF-8 bytes, "%XX" its byte, and a "%" not
// followed by two hex digits stays as it is (as QByteArray::fromPercentEncoding leaves it).
std::string decodedWithoutTrailingSlashes(const QString& pretty) {
    const char16_t* at = reinterpret_cast<const char16_t*>(pretty.constData());
    const char16_t* end = at + pretty.size();
    while (end - at > 1 && end[-1] == '/') --end;
    // At most three bytes for each UTF-16 unit; on the stack for any usual path.
    constexpr size_t onStack = 2048;
    const size_t most = size_t(end - at) * 3;
    char local[onStack];
    std::unique_ptr<char[]> large(most > onStack ? new char[most] : nullptr);
    char* const start = large ? large.get() : local;
    char* out = start;
    while (at < end) {
        const char16_t c = *at;
        if (c < 0x80 && c != '%') {
            *out++ = char(c);
            ++at;
            continue;
        }
        if (c == '%') {
            if (end - at >= 3) {
                const int high = hexValue(at[1]);
                const int low = hexValue(at[2]);
                if (high >= 0 && low >= 0) {
                    *out++ = char(high << 4 | low);
                    at += 3;
                    continue;
                }
            }
            *out++ = '%';
            ++at;
            continue;
        }
        ++at;
        char32_t code = c;
        if (c >= 0xD800 && c < 0xDC00 && at < end && *at >= 0xDC00 && *at < 0xE000) {
            code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*at++) - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            code = 0xFFFD;  // a lone surrogate: QUrl makes none from bytes
        }
        if (code < 0x800) {
            *out++ = char(0xC0 | code >> 6);
            *out++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *out++ = char(0xE0 | code >> 12);
            *out++ = char(0x80 | (code >> 6 & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = char(0xF0 | code >> 18);
            *out++ = char(0x80 | (code >> 12 & 0x3F));
            *out++ = char(0x80 | (code >> 6 & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        }
    }
    return std::string(start, size_t(out - start));
}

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

Path Path::held() const {
    const std::optional<ItemIdentity> identity = HeldItem::read(posixPath());
    return identity ? holding(std::make_shared<const ItemIdentity>(*identity)) : *this;
}

Path Path::holding(std::shared_ptr<const ItemIdentity> identity) const {
    Path copy = *this;
    copy.identity_ = std::move(identity);
    return copy;
}

std::string Path::posixPath() const {
    // The pretty form is what QUrl holds, so asking for it costs no re-encoding.
    return decodedWithoutTrailingSlashes(url_.path(QUrl::PrettyDecoded));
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

bool Path::hasExactName() const {
    const std::string path = posixPath();
    const size_t slash = path.rfind('/');
    const std::string bytes = path == "/" || slash == std::string::npos ? path : path.substr(slash + 1);
    return name().toStdString() == bytes;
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
    static const QUrl emptyFileUrl = [] {
        QUrl url;
        url.setScheme(QStringLiteral("file"));
        return url;
    }();
    QUrl url = emptyFileUrl;
    const bool isAbsolute = !posixPath.empty() && posixPath.front() == '/';
    url.setPath(percentEncoded({}, isAbsolute ? posixPath : absolute(posixPath), kKeptInPath, isDirectory),
                QUrl::TolerantMode);
    return url;
}

QUrl Path::fileUrlForItem(const std::string& posixPath) {
    const QByteArray trimmed = withoutTrailingSlashes(QByteArray::fromStdString(absolute(posixPath)));
    struct stat status {};
    const bool folder = lstat(trimmed.constData(), &status) == 0 && S_ISDIR(status.st_mode);
    return fileUrl(trimmed.toStdString(), folder);
}

QUrl Path::appendingComponent(const QUrl& directory, const std::string& name, bool isDirectory) {
    return ChildUrls(directory).of(name, isDirectory);
}

Path::ChildUrls::ChildUrls(const QUrl& directory)
    : directory_(directory), encodedDirectory_(directory.path(QUrl::FullyEncoded)) {
    if (!encodedDirectory_.endsWith(QLatin1Char('/'))) encodedDirectory_ += QLatin1Char('/');
}

QUrl Path::ChildUrls::of(const std::string& name, bool isDirectory) const {
    QUrl url = directory_;
    url.setPath(percentEncoded(encodedDirectory_, name, kKeptInComponent, isDirectory), QUrl::TolerantMode);
    return url;
}

}  // namespace tavrin
