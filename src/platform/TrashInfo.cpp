#include "platform/TrashInfo.h"

#include <QByteArray>

namespace tavrin {

namespace TrashInfo {

QByteArray contents(const std::string& originalPath, const QDateTime& deletionDate) {
    // The bytes themselves: a name that is not UTF-8 must come back as it was.
    const QByteArray path = QByteArray::fromStdString(originalPath).toPercentEncoding("/");
    return "[Trash Info]\nPath=" + path + "\nDeletionDate=" +
           deletionDate.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "\n";
}

}  // namespace TrashInfo

}  // namespace tavrin
