#pragma once

#include <QByteArray>
#include <QString>

namespace tavrin {

// An item's icon as data, so that views read on background threads carry no GUI object: a
// freedesktop theme icon name with a generic fallback, or encoded image bytes (PNG, JPEG, …) when
// the icon is a picture. The UI turns it into an icon on the GUI thread.
struct FileIcon {
    QString themeName;
    QString genericThemeName;
    QByteArray imageData;

    friend bool operator==(const FileIcon&, const FileIcon&) = default;
};

}  // namespace tavrin
