#include "info_window/FieldResetRule.h"

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/PosixFileAttributeView.h"
#include "utilities/UnicodeText.h"

namespace tavrin::info {

namespace {

bool canonicallyEqual(const QString& a, const QString& b) {
    return a == b || UnicodeText::canonicalForm(a) == UnicodeText::canonicalForm(b);
}

template <class T>
const T* valueAs(const PendingValue& value) {
    return value ? std::get_if<T>(&*value) : nullptr;
}

bool sameText(const PendingValue& value, const QString& onDisk) {
    const QString* text = valueAs<QString>(value);
    return text && canonicallyEqual(*text, onDisk);
}

bool sameFlag(const PendingValue& value, bool onDisk) {
    const bool* flag = valueAs<bool>(value);
    return flag && *flag == onDisk;
}

// Dates are equal only when they name the same instant exactly; an absent date never equals.
bool sameDate(const PendingValue& value, const std::optional<QDateTime>& onDisk) {
    const QDateTime* date = valueAs<QDateTime>(value);
    return date && onDisk && *date == *onDisk;
}

// Two absent codes are equal; an absent and a present one are not.
bool sameCode(const PendingValue& value, const std::optional<QString>& onDisk) {
    if (!value) return !onDisk;
    const QString* code = valueAs<QString>(value);
    return code && onDisk && canonicallyEqual(*code, *onDisk);
}

bool resetByBasicView(const Path& item, EditableField field, const PendingValue& value) {
    const auto view = item.fileSystem()->basicAttributes(item);
    if (!view) return false;
    switch (field) {
        case EditableField::hiddenExtension: return sameFlag(value, view->isExtensionHidden());
        case EditableField::invisible: return sameFlag(value, view->isInvisible());
        case EditableField::created: return sameDate(value, view->creationDate());
        case EditableField::modified: return sameDate(value, view->lastModifiedDate());
        case EditableField::accessed: return sameDate(value, view->lastAccessedDate());
        default: return false;
    }
}

bool resetByFinderView(const Path& item, EditableField field, const PendingValue& value) {
    const auto view = item.fileSystem()->finderAttributes(item);
    if (!view) return false;
    switch (field) {
        case EditableField::nameLocked: return sameFlag(value, view->isNameLocked());
        case EditableField::fileLocked: return sameFlag(value, view->isLocked());
        case EditableField::stationary: return sameFlag(value, view->isStationary());
        case EditableField::typeCode: return sameCode(value, view->typeCode());
        case EditableField::creatorCode: return sameCode(value, view->creatorCode());
        default: return false;
    }
}

bool resetByPosixView(const Path& item, EditableField field, const PendingValue& value) {
    const auto view = item.fileSystem()->posixAttributes(item);
    if (!view) return false;
    return sameText(value, field == EditableField::owner ? view->owner() : view->group());
}

}  // namespace

// Only the view that holds the field is read; reading the other two would not change the answer.
bool isFieldResetBy(const Path& item, EditableField field, const PendingValue& value) {
    switch (field) {
        case EditableField::name:
            return sameText(value, item.name());
        case EditableField::hiddenExtension:
        case EditableField::invisible:
        case EditableField::created:
        case EditableField::modified:
        case EditableField::accessed:
            return resetByBasicView(item, field, value);
        case EditableField::nameLocked:
        case EditableField::fileLocked:
        case EditableField::stationary:
        case EditableField::typeCode:
        case EditableField::creatorCode:
            return resetByFinderView(item, field, value);
        case EditableField::owner:
        case EditableField::group:
            return resetByPosixView(item, field, value);
        case EditableField::icon:
        case EditableField::tags:
        case EditableField::ownerPermissions:
        case EditableField::groupPermissions:
        case EditableField::globalPermissions:
            return false;
    }
    return false;
}

}  // namespace tavrin::info
