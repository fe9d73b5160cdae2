/*
 * Falls back from the label to the mount point's last component, then to a localized text.
 */
#include "platform/VolumeName.h"

#include "platform/Localizable.h"

namespace tavrin {

QString volumeName(const QString& label, const QString& mountPoint) {
    if (!label.isEmpty()) return label;
    QString point = mountPoint;
    while (point.size() > 1 && point.endsWith(QLatin1Char('/'))) point.chop(1);
    if (point.isEmpty() || point == QLatin1String("/")) return Localizable::text("File System");
    // With no slash, lastIndexOf gives -1, so mid(0) keeps the whole text.
    return point.mid(point.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace tavrin
