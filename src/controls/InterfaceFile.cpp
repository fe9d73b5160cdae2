/*
 * Wakes the root first and then its descendants, found by a cross-cast because the interface is
 * not itself a QObject.
 */
#include "controls/InterfaceFile.h"

#include <QObject>

namespace tavrin {

namespace InterfaceFile {

void awake(QObject* root) {
    if (root == nullptr) return;
    // The list is complete before the first wake-up, so children created during one are not woken.
    QList<QObject*> objects = root->findChildren<QObject*>();
    objects.prepend(root);
    for (QObject* object : objects) {
        if (auto* awakable = dynamic_cast<AwakeFromInterfaceFile*>(object)) awakable->awakeFromInterfaceFile();
    }
}

}  // namespace InterfaceFile

}  // namespace tavrin
