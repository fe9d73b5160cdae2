/*
 * Builds the bracketed list from each path's own description; no items give "[]".
 */
#include "app/PathListText.h"

#include <QStringList>

namespace tavrin {

QString pathListText(const std::vector<Path>& items) {
    QStringList texts;
    for (const Path& item : items) texts << item.description();
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace tavrin
