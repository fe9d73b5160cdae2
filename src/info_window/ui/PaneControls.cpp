/*
 * Helpers that turn an item's values and the pending edits into pictures and control settings for
 * the panes. They keep no state except the marker picture, which is painted once and then shared.
 */
#include "info_window/ui/PaneControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileIconProvider>
#include <QLabel>
#include <QPainter>


namespace tavrin::info {

namespace PaneControls {

QPixmap modifiedMarkerImage() {
    // Painted on the first call and not at static initialisation, because a QPixmap needs the GUI
    // application to exist.
    static const QPixmap image = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xFF, 0x95, 0x00));
        painter.drawEllipse(QRectF(2, 2, 8, 8));
        return pixmap;
    }();
    return image;
}

void makeMarker(QLabel* marker) {
    marker->setPixmap(modifiedMarkerImage());
    QSizePolicy policy = marker->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    marker->setSizePolicy(policy);
    marker->hide();
}

QIcon icon(const FileIcon& icon, bool isFolder) {
    if (!icon.imageData.isEmpty()) {
        QPixmap picture;
        // Bytes that do not decode as an image fall through to the theme names.
        if (picture.loadFromData(icon.imageData)) return QIcon(picture);
    }
    QFileIconProvider provider;
    const QIcon fallback = provider.icon(isFolder ? QFileIconProvider::Folder : QFileIconProvider::File);
    return QIcon::fromTheme(icon.themeName, QIcon::fromTheme(icon.genericThemeName, fallback));
}

bool selectItemTitled(QComboBox* popup, const QString& title) {
    const int index = popup->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return false;
    popup->setCurrentIndex(index);
    return true;
}

void showFlag(const InfoWindowState& state, EditableField field, bool onDisk, QCheckBox* box, QLabel* marker) {
    // An edit whose value is absent gives nothing here, so the disk's value shows and the marker
    // stays hidden although hasEdit() answers true.
    const std::optional<bool> pending = editAs<bool>(state, field);
    box->setChecked(pending.value_or(onDisk));
    marker->setVisible(pending.has_value());
}

}  // namespace PaneControls

}  // namespace tavrin::info
