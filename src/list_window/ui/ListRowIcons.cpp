/*
 * Finds a row's icon by its MIME type and falls back from the theme's exact icon to its generic
 * one, then to the platform's.
 */
#include "list_window/ui/ListRowIcons.h"

#include <QFileIconProvider>

#include "list_window/PathListItem.h"

namespace tavrin::list {

QIcon ListRowIcons::iconFor(const PathListItem& row) {
    // MatchExtension goes by the name alone, so no file is opened to draw its row.
    const QMimeType type = row.isExpandable() ? types_.mimeTypeForName(QStringLiteral("inode/directory"))
                                              : types_.mimeTypeForFile(row.name(), QMimeDatabase::MatchExtension);
    const auto cached = iconsByKind_.constFind(type.name());
    if (cached != iconsByKind_.constEnd()) return *cached;

    QFileIconProvider provider;
    const QIcon fallback = provider.icon(row.isExpandable() ? QFileIconProvider::Folder : QFileIconProvider::File);
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
    iconsByKind_.insert(type.name(), icon);
    return icon;
}

}  // namespace tavrin::list
