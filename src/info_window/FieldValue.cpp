/*
 * Turns a pending value into text for log lines, with one lambda for each kind the variant can
 * hold; a new kind needs its own lambda here.
 */
#include "info_window/FieldValue.h"

#include <QStringList>

#include "utilities/Overloaded.h"

namespace tavrin::info {

QString description(const PendingValue& value) {
    if (!value) return QStringLiteral("none");
    return std::visit(
        Overloaded{
            [](const QString& text) -> QString { return QLatin1Char('"') + text + QLatin1Char('"'); },
            [](bool flag) -> QString { return flag ? QStringLiteral("true") : QStringLiteral("false"); },
            [](const QDateTime& date) -> QString { return date.toString(Qt::ISODateWithMs); },
            [](const FileIcon& icon) -> QString { return QStringLiteral("icon(") + icon.themeName + QLatin1Char(')'); },
            [](const QSet<FinderTag>& tags) -> QString {
                // A QSet has no fixed order, so the names are sorted to give equal sets the same
                // text.
                QStringList names;
                for (const FinderTag& tag : tags) names << tag.name();
                names.sort();
                return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
            },
            [](const FilePermissions& permissions) -> QString {
                // Octal with a leading zero: a raw value of 420 gives "0644".
                return QStringLiteral("0") + QString::number(permissions.rawValue(), 8);
            },
        },
        *value);
}

}  // namespace tavrin::info
