#include "files/LocalFileUrl.h"

#include <QByteArray>

namespace tavrin {

namespace LocalFileUrl {

std::optional<std::string> posixPath(const QUrl& url, Refusal* refusal) {
    const auto refuse = [refusal](Refusal why) -> std::optional<std::string> {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    const bool local = url.isValid() && url.scheme() == QLatin1String("file") &&
                       (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
    if (!local) return refuse(Refusal::notLocalFile);
    // Decoded to bytes, not text: percent-encoded bytes that are not UTF-8 stay as they are.
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty()) return refuse(Refusal::namesNothing);
    if (path.contains('\0')) return refuse(Refusal::holdsNul);
    return path.toStdString();
}

}  // namespace LocalFileUrl

}  // namespace tavrin
