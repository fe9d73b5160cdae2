/*
 * Decides whether a pending edit amounts to the value the item already has. FieldsOnDisk::read
 * gathers the current values of the fields asked for, taking the name from the path and the rest
 * from up to three attribute views. isFieldResetBy then compares one pending value with one of
 * those values, by a rule that depends on the field. A field whose value could not be read, or is
 * not read here, gets no entry in the result.
 */
#include "info_window/FieldResetRule.h"

#include <algorithm>

#include "files/AppleAttributeView.h"
#include "files/BasicAttributeView.h"
#include "files/FileSystem.h"
#include "files/PosixFileAttributeView.h"
#include "utilities/UnicodeText.h"

namespace tavrin::info {

namespace {

// The plain comparison comes first, so identical texts need no conversion. Otherwise "é" as one
// code point equals "e" followed by U+0301, since both have the same canonical form.
bool canonicallyEqual(const QString& a, const QString& b) {
    return a == b || UnicodeText::canonicalForm(a) == UnicodeText::canonicalForm(b);
}

// An absent value or one of another kind yields no text, so it equals nothing, not even another
// absent value.
bool sameText(const PendingValue& value, const PendingValue& onDisk) {
    const QString* text = valueAs<QString>(value);
    const QString* disk = valueAs<QString>(onDisk);
    return text && disk && canonicallyEqual(*text, *disk);
}

// Both flags must be present: false does not equal an absent flag.
bool sameFlag(const PendingValue& value, const PendingValue& onDisk) {
    const bool* flag = valueAs<bool>(value);
    const bool* disk = valueAs<bool>(onDisk);
    return flag && disk && *flag == *disk;
}

// Dates are equal only when they name the same instant exactly; an absent date never equals.
bool sameDate(const PendingValue& value, const PendingValue& onDisk) {
    // QDateTime compares instants, so 10:00 UTC equals 12:00 at UTC+2, while a difference of one
    // millisecond makes the dates unequal. The 2 s tolerance used when written dates are read back
    // does not apply here.
    const QDateTime* date = valueAs<QDateTime>(value);
    const QDateTime* disk = valueAs<QDateTime>(onDisk);
    return date && disk && *date == *disk;
}

// Two absent codes are equal; an absent and a present one are not.
bool sameCode(const PendingValue& value, const PendingValue& onDisk) {
    // With at least one side absent, the result is true only when both are. This lets a cleared
    // code match an item that has none.
    if (!value || !onDisk) return !value && !onDisk;
    return sameText(value, onDisk);
}

// A missing date becomes an entry with an absent value, which differs from having no entry because
// the view could not be read.
PendingValue dateValue(const std::optional<QDateTime>& date) {
    if (!date) return std::nullopt;
    return FieldValue(*date);
}

PendingValue codeValue(const std::optional<QString>& code) {
    if (!code) return std::nullopt;
    return FieldValue(*code);
}

// The attribute view that a field's current value is read from.
enum class View {
    none,
    basic,
    finder,
    posix
};

// Must agree with the read functions below: a field listed under a view that its reader does not
// handle would get no entry. Fields under none cause no view to be read; of these, only the name
// gets a value, in FieldsOnDisk::read.
View viewHolding(EditableField field) {
    switch (field) {
    case EditableField::hiddenExtension:
    case EditableField::invisible:
    case EditableField::created:
    case EditableField::modified:
    case EditableField::accessed:
        return View::basic;
    case EditableField::nameLocked:
    case EditableField::fileLocked:
    case EditableField::stationary:
    case EditableField::typeCode:
    case EditableField::creatorCode:
        return View::finder;
    case EditableField::owner:
    case EditableField::group:
        return View::posix;
    case EditableField::name:
    case EditableField::icon:
    case EditableField::tags:
    case EditableField::ownerPermissions:
    case EditableField::groupPermissions:
    case EditableField::globalPermissions:
        return View::none;
    }
    return View::none;
}

// Receives the whole list of requested fields and skips those of other views. The item must have a
// file system, which is also true of the two readers below.
void readBasic(const Path& item, const std::vector<EditableField>& fields, FieldsOnDisk& out) {
    const auto view = item.fileSystem()->basicAttributes(item);
    // Without a view the fields stay out of the map, so they are not mistaken for values that are
    // absent on disk.
    if (!view) return;
    for (EditableField field : fields) {
        switch (field) {
        case EditableField::hiddenExtension: out.values[field] = FieldValue(view->isExtensionHidden()); break;
        case EditableField::invisible: out.values[field] = FieldValue(view->isInvisible()); break;
        case EditableField::created: out.values[field] = dateValue(view->creationDate()); break;
        case EditableField::modified: out.values[field] = FieldValue(view->lastModifiedDate()); break;
        case EditableField::accessed: out.values[field] = FieldValue(view->lastAccessedDate()); break;
        default: break;
        }
    }
}

void readFinder(const Path& item, const std::vector<EditableField>& fields, FieldsOnDisk& out) {
    const auto view = item.fileSystem()->finderAttributes(item);
    if (!view) return;
    for (EditableField field : fields) {
        switch (field) {
        case EditableField::nameLocked: out.values[field] = FieldValue(view->isNameLocked()); break;
        case EditableField::fileLocked: out.values[field] = FieldValue(view->isLocked()); break;
        case EditableField::stationary: out.values[field] = FieldValue(view->isStationary()); break;
        // An item without a code still gets an entry, holding an absent value, which sameCode can
        // match with a cleared code.
        case EditableField::typeCode: out.values[field] = codeValue(view->typeCode()); break;
        case EditableField::creatorCode: out.values[field] = codeValue(view->creatorCode()); break;
        default: break;
        }
    }
}

void readPosix(const Path& item, const std::vector<EditableField>& fields, FieldsOnDisk& out) {
    const auto view = item.fileSystem()->posixAttributes(item);
    if (!view) return;
    for (EditableField field : fields) {
        if (field == EditableField::owner) out.values[field] = FieldValue(view->owner());
        if (field == EditableField::group) out.values[field] = FieldValue(view->group());
    }
}

}  // namespace

// A view no field needs is not read: reading it would not change any answer.
FieldsOnDisk FieldsOnDisk::read(const Path& item, const std::vector<EditableField>& fields) {
    // For the fields name and created, for example, the name is taken from the path and only the
    // basic view is read.
    FieldsOnDisk onDisk{item, {}};
    const auto needs = [&](View view) {
        return std::any_of(fields.begin(), fields.end(), [view](EditableField f) { return viewHolding(f) == view; });
    };
    if (std::find(fields.begin(), fields.end(), EditableField::name) != fields.end()) {
        onDisk.values[EditableField::name] = FieldValue(item.name());
    }
    if (needs(View::basic)) readBasic(item, fields, onDisk);
    if (needs(View::finder)) readFinder(item, fields, onDisk);
    if (needs(View::posix)) readPosix(item, fields, onDisk);
    return onDisk;
}

// The field picks the comparison, and with it the meaning of an absent value: for typeCode two
// absent values are equal, for created they are not.
bool isFieldResetBy(EditableField field, const PendingValue& value, const PendingValue& onDisk) {
    switch (field) {
    case EditableField::name:
    case EditableField::owner:
    case EditableField::group:
        return sameText(value, onDisk);
    case EditableField::hiddenExtension:
    case EditableField::nameLocked:
    case EditableField::fileLocked:
    case EditableField::invisible:
    case EditableField::stationary:
        return sameFlag(value, onDisk);
    case EditableField::created:
    case EditableField::modified:
    case EditableField::accessed:
        return sameDate(value, onDisk);
    case EditableField::typeCode:
    case EditableField::creatorCode:
        return sameCode(value, onDisk);
    case EditableField::icon:
    case EditableField::tags:
    case EditableField::ownerPermissions:
    case EditableField::groupPermissions:
    case EditableField::globalPermissions:
        // These fields have no value read from disk to compare with, so an edit to one never
        // counts as reset, whatever values are passed.
        return false;
    }
    return false;
}

}  // namespace tavrin::info
