#include "platform/TrashInfo.h"

#include <QUrl>

namespace tavrin {

namespace TrashInfo {

QByteArray contents(const std::string& originalPath, const QDateTime& deletionDate) {
    const QByteArray path = QUrl::toPercentEncoding(QByteArray::fromStdString(originalPath), "/");
    return "[Trash Info]\nPath=" + path + "\nDeletionDate=" +
           deletionDate.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "\n";
}

}  // namespace TrashInfo

}  // namespace tavrin
