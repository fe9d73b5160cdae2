#pragma once

#include <QIcon>
#include <QPixmap>

#include <optional>
#include <variant>

#include "info_window/InfoWindowState.h"
#include "models/FileIcon.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QObject;
class QWidget;

namespace tavrin::info {

// What the info window's panes share in drawing their controls.
namespace PaneControls {

// The image beside a control while its field has an edit that is not applied yet.
QPixmap modifiedMarkerImage();

// Makes `marker` a pending-edit marker: the image, hidden, keeping its place in the layout when
// hidden so that the controls beside it do not move.
void makeMarker(QLabel* marker);

// An item's icon from its theme names; a generic file or folder icon when the theme has neither.
// GUI thread only.
QIcon icon(const FileIcon& icon, bool isFolder);

// Selects the first item of `popup` titled `title`; answers whether there was one.
bool selectItemTitled(QComboBox* popup, const QString& title);

// Whether the state holds a pending edit of `field` (an absent value is an edit too).
inline bool hasEdit(const InfoWindowState& state, EditableField field) { return state.changes.contains(field); }

// The pending value of `field` when there is one of the kind T.
template <typename T>
std::optional<T> editAs(const InfoWindowState& state, EditableField field) {
    const auto found = state.changes.find(field);
    if (found == state.changes.end() || !found->second) return std::nullopt;
    if (const T* value = std::get_if<T>(&*found->second)) return *value;
    return std::nullopt;
}

// A flag's box shows the pending value while there is one, else the disk's, and its marker shows
// whether one is pending. A pending value that is not a flag is ignored: the disk's value shows.
void showFlag(const InfoWindowState& state, EditableField field, bool onDisk, QCheckBox* box, QLabel* marker);

}  // namespace PaneControls

}  // namespace tavrin::info
