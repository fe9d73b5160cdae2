#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <optional>

class QComboBox;

namespace tavrin {

// What a controller reaches outside its form's generated `Ui::X` struct. A control the interface
// file names is a member of that struct, so a renamed control fails the build; `find` is only for
// objects no form can name (made at run time, or owned by a form the caller does not hold).
namespace Outlets {

// Called when `find` comes back empty: logs the missing name and stops a debug build, since a
// controller that asks for an object expects it to be there.
void reportMissing(const QObject* root, const char* objectName, const char* type);

// The object named `objectName` under `root`, or null (logged, and asserted in debug builds).
template <typename T>
QPointer<T> find(QObject* root, const char* objectName) {
    T* found = root != nullptr ? root->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    if (found == nullptr) reportMissing(root, objectName, T::staticMetaObject.className());
    return found;
}

// A control's tag: its dynamic property "tag" (none when it has none or it is not a number).
std::optional<int> tag(const QObject* control);

// Checks one row of a controller's table of tagged controls: the interface file must give
// `control` the tag `expected`. The table is what the code follows; a disagreement with the file
// is logged and stops a debug build. Answers whether they agree.
bool checkTag(const QObject& control, int expected);

// The tag of a pop-up's item: the entry at its position in the pop-up's "itemTags" string list,
// or the position itself when the pop-up has none.
std::optional<int> itemTag(const QComboBox& popup, int index);

}  // namespace Outlets

}  // namespace tavrin
