#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <optional>

class QComboBox;

namespace tavrin {

// How a controller reaches what its interface file made: an outlet is the object with that
// `objectName` under the window (none when the file lacks it), and a control's tag is its dynamic
// property "tag".
namespace Outlets {

template <typename T>
QPointer<T> find(QObject* root, const char* objectName) {
    if (root == nullptr) return nullptr;
    return root->findChild<T*>(QString::fromLatin1(objectName));
}

std::optional<int> tag(const QObject* control);

// The tag of a pop-up's item: the entry at its position in the pop-up's "itemTags" string list,
// or the position itself when the pop-up has none.
std::optional<int> itemTag(const QComboBox& popup, int index);

}  // namespace Outlets

}  // namespace tavrin
