#include "files/Path.h"

#include "platform/HeldItem.h"
#include "platform/Localizable.h"
#include "files/FileSystem.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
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

// What copies of one path share: the POSIX bytes (NUL-terminated, in the same allocation),
// whether the URL ends in "/", and the URL once made.
//
// A path is `exact` when its URL is the one `fileUrl(bytes, folder)` makes, which is every
// absolute file URL without a host, query or fragment that Qt does not spell otherwise; such
// paths are equal and hashed by their bytes. Any other URL (relative, "//" at its end, ...) is
// kept as given and compared as a URL, as it always was; it is never equal to an exact path,
// since an exact path's URL decodes to its own bytes.
class Path::Shared {
public:
    static Shared* make(std::string_view bytes, bool folder, bool exact, QUrl* url) {
        void* memory = ::operator new(sizeof(Shared) + bytes.size() + 1);
        auto* shared = new (memory) Shared(bytes.size(), folder, exact, url);
        char* at = shared->bytesAt();
        std::memcpy(at, bytes.data(), bytes.size());
        at[bytes.size()] = '\0';
        return shared;
    }

    // Made once for the empty path that moved-from paths hold; never counted, so that moving
    // on many threads at once does not share one counter's cache line.
    static Shared* makeImmortal() {
        Shared* shared = make({}, false, false, new QUrl());
        shared->immortal_ = true;
        return shared;
    }

    void retain() {
        if (!immortal_) references_.fetch_add(1, std::memory_order_relaxed);
    }
    void release() {
        if (immortal_ || references_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        this->~Shared();
        ::operator delete(this);
    }

    std::string_view bytes() const { return {bytesAt(), size_}; }
    bool folder() const { return folder_; }
    bool exact() const { return exact_; }

    const QUrl& url() const {
        if (const QUrl* made = url_.load(std::memory_order_acquire)) return *made;
        // Two threads asking at once may both make it; one keeps its own, the other takes that.
        auto* made = new QUrl(fileUrl(std::string(bytes()), folder_));
        QUrl* expected = nullptr;
        if (url_.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) return *made;
        delete made;
        return *expected;
    }

private:
    Shared(size_t size, bool folder, bool exact, QUrl* url)
        : size_(uint32_t(size)), folder_(folder), exact_(exact), url_(url) {}
    ~Shared() { delete url_.load(std::memory_order_relaxed); }

    char* bytesAt() const { return const_cast<char*>(reinterpret_cast<const char*>(this + 1)); }

    std::atomic<uint32_t> references_{1};
    uint32_t size_;
    bool folder_;
    bool exact_;
    bool immortal_ = false;
    mutable std::atomic<QUrl*> url_;
};

namespace {

// Bytes that `fileUrl(bytes, folder)` turns into a URL which decodes to the same bytes: an absolute
// path with no "/" at its end but the root's.
bool isExactForm(std::string_view bytes) {
    return !bytes.empty() && bytes.front() == '/' && (bytes.size() == 1 || bytes.back() != '/');
}

}  // namespace

Path::Path(std::shared_ptr<FileSystem> fileSystem, Shared* shared)
    : fileSystem_(std::move(fileSystem)), shared_(shared) {}

Path::Path(std::shared_ptr<FileSystem> fileSystem, QUrl url) : fileSystem_(std::move(fileSystem)) {
    // The pretty form is what QUrl holds, so asking for it costs no re-encoding.
    const QString pretty = url.path(QUrl::PrettyDecoded);
    const std::string bytes = decodedWithoutTrailingSlashes(pretty);
    const bool folder = pretty.endsWith(QLatin1Char('/'));
    const bool exact = isExactForm(bytes) && url.scheme() == QLatin1String("file") && !url.hasQuery() &&
                       !url.hasFragment() && url.authority().isEmpty() && fileUrl(bytes, folder) == url;
    shared_ = Shared::make(bytes, folder || bytes == "/", exact, new QUrl(std::move(url)));
}

Path::Path(std::shared_ptr<FileSystem> fileSystem, std::string_view posixPath, bool isListedFolder)
    : fileSystem_(std::move(fileSystem)) {
    if (isExactForm(posixPath)) {
        shared_ = Shared::make(posixPath, isListedFolder || posixPath.size() == 1, true, nullptr);
    } else {
        const Path made(fileSystem_, fileUrl(std::string(posixPath), isListedFolder));
        shared_ = made.shared_;
        shared_->retain();
    }
}

Path::Path(const Path& other) noexcept
    : fileSystem_(other.fileSystem_), shared_(other.shared_), identity_(other.identity_) {
    shared_->retain();
}

Path& Path::operator=(const Path& other) noexcept {
    if (this == &other) return *this;
    other.shared_->retain();
    if (shared_) shared_->release();
    shared_ = other.shared_;
    fileSystem_ = other.fileSystem_;
    identity_ = other.identity_;
    return *this;
}

Path::Shared* Path::emptyShared() noexcept {
    static Shared* const empty = Shared::makeImmortal();
    return empty;
}

Path::Path(Path&& other) noexcept
    : fileSystem_(std::move(other.fileSystem_)),
      shared_(std::exchange(other.shared_, emptyShared())),
      identity_(std::move(other.identity_)) {}

Path& Path::operator=(Path&& other) noexcept {
    if (this == &other) return *this;
    std::swap(shared_, other.shared_);
    fileSystem_ = std::move(other.fileSystem_);
    identity_ = std::move(other.identity_);
    // The source gives up what this path held, as a moved-from path holds nothing.
    other.shared_->release();
    other.shared_ = emptyShared();
    return *this;
}

Path::~Path() { shared_->release(); }

const QUrl& Path::url() const { return shared_->url(); }

bool Path::isListedFolder() const { return shared_->folder(); }

bool operator==(const Path& a, const Path& b) {
    const Path::Shared& x = *a.shared_;
    const Path::Shared& y = *b.shared_;
    if (&x == &y) return true;
    if (x.exact() != y.exact()) return false;
    if (x.exact()) return x.folder() == y.folder() && x.bytes() == y.bytes();
    return x.url() == y.url();
}

size_t qHash(const Path& path, size_t seed) {
    const Path::Shared& shared = *path.shared_;
    if (!shared.exact()) return qHash(shared.url(), seed);
    return qHashMulti(seed, QByteArrayView(shared.bytes().data(), qsizetype(shared.bytes().size())), shared.folder());
}

Path Path::held() const {
    const std::optional<ItemIdentity> identity = HeldItem::read(posixPath());
    return identity ? holding(std::make_shared<const ItemIdentity>(*identity)) : *this;
}

Path Path::holding(std::shared_ptr<const ItemIdentity> identity) const {
    Path copy = *this;
    copy.identity_ = std::move(identity);
    return copy;
}

std::string Path::posixPath() const { return std::string(shared_->bytes()); }

std::string_view Path::posixPathView() const { return shared_->bytes(); }

QString Path::description() const {
    const std::string_view bytes = shared_->bytes();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString Path::volume() const {
    if (fileSystem_) {
        if (auto name = fileSystem_->volumeName(*this)) return *name;
    }
    return Localizable::text("Unknown");
}

namespace {

std::string_view lastComponentOf(std::string_view path) {
    if (path == "/") return path;
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Whether a path needs the URL's own rules to find its parent or normal form: "." or ".."
// components, or "//".
bool hasSegmentsToResolve(std::string_view path) {
    if (path.find("//") != std::string_view::npos) return true;
    for (size_t at = 0; at < path.size();) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string_view segment = path.substr(at, end - at);
        if (segment == "." || segment == "..") return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

QString Path::name() const {
    const std::string_view name = lastComponentOf(shared_->bytes());
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

bool Path::hasExactName() const {
    const std::string_view bytes = lastComponentOf(shared_->bytes());
    return name().toStdString() == bytes;
}

std::optional<Path> Path::parent() const {
    const std::string_view bytes = shared_->bytes();
    if (shared_->exact() && !hasSegmentsToResolve(bytes)) {
        if (bytes == "/") return std::nullopt;
        const size_t slash = bytes.rfind('/');
        return Path(fileSystem_, Shared::make(slash == 0 ? std::string_view("/") : bytes.substr(0, slash), true,
                                              true, nullptr));
    }
    QByteArray path = withoutTrailingSlashes(encodedPath(url()));
    const qsizetype slash = path.lastIndexOf('/');
    path = slash < 0 ? QByteArray("./") : path.left(slash + 1);
    const QUrl parentUrl = withEncodedPath(url(), path).adjusted(QUrl::NormalizePathSegments);
    if (parentUrl == url()) return std::nullopt;
    return Path(fileSystem_, parentUrl);
}

bool Path::isAbsolute() const { return shared_->exact() || encodedPath(url()).startsWith('/'); }

Path Path::normalize() const {
    if (shared_->exact() && !hasSegmentsToResolve(shared_->bytes())) {
        shared_->retain();
        return Path(fileSystem_, shared_);
    }
    return Path(fileSystem_, url().adjusted(QUrl::NormalizePathSegments));
}

Path Path::child(std::string_view name, bool isListedFolder) const {
    const std::string_view bytes = shared_->bytes();
    if (!shared_->exact() || name.empty() || name.find('/') != std::string_view::npos)
        return Path(fileSystem_, ChildUrls(url()).of(std::string(name), isListedFolder));
    std::string path;
    path.reserve(bytes.size() + 1 + name.size());
    path.append(bytes);
    if (path.back() != '/') path += '/';
    path.append(name);
    return Path(fileSystem_, path, isListedFolder);
}

Path Path::toAbsolutePath() const {
    if (isAbsolute()) return *this;
    return Path(fileSystem_, fileUrl(absolute(posixPath()), shared_->folder()));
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
