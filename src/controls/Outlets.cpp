/*
 * Reports objects a controller expected but did not find, and reads the integer tags that controls
 * and pop-up items carry as dynamic properties. The tag readers answer an empty optional rather
 * than a default number, so a tag of 0 stays distinct from no tag.
 */
#include "controls/Outlets.h"

#include <QComboBox>

#include "platform/Log.h"

namespace tavrin {

namespace Outlets {

namespace {

QString nameOf(const QObject* object) {
    if (object == nullptr) return QStringLiteral("none");
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(object->metaObject()->className()), object->objectName());
}

}  // namespace

void reportMissing(const QObject* root, const char* objectName, const char* type) {
    // Logged before the assertion, so that the message is out when a debug build stops.
    LOG_ERROR(QStringLiteral("missing outlet. name=%1 type=%2 root=%3")
                  .arg(QString::fromLatin1(objectName), QString::fromLatin1(type), nameOf(root)));
    Q_ASSERT_X(false, "Outlets::find", objectName);
}

std::optional<int> tag(const QObject* control) {
    if (control == nullptr) return std::nullopt;
    bool ok = false;
    // An absent property gives an invalid QVariant, whose toInt clears ok just as text that is no
    // number does.
    const int value = control->property("tag").toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

bool checkTag(const QObject& control, int expected) {
    const std::optional<int> found = tag(&control);
    // An empty optional equals no int, so a control without a tag counts as a disagreement.
    if (found == expected) return true;
    LOG_ERROR(QStringLiteral("control tag differs from its controller's table. control=%1 tag=%2 expected=%3")
                  .arg(nameOf(&control), found ? QString::number(*found) : QStringLiteral("none"))
                  .arg(expected));
    Q_ASSERT_X(false, "Outlets::checkTag", qPrintable(control.objectName()));
    return false;
}

std::optional<int> itemTag(const QComboBox& popup, int index) {
    if (index < 0 || index >= popup.count()) return std::nullopt;
    const QVariant tags = popup.property("itemTags");
    if (!tags.isValid()) return index;
    const QStringList list = tags.toStringList();
    // With itemTags "10" and "20" on a pop-up of three items, index 1 gives 20 and index 2 gives
    // none.
    if (index >= list.size()) return std::nullopt;
    bool ok = false;
    const int value = list[index].toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace Outlets

}  // namespace tavrin
