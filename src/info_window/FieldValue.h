#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>

#include "models/FileIcon.h"
#include "models/FilePermissions.h"
#include "models/FinderTag.h"

namespace tavrin::info {

// What an edit of an `EditableField` carries; which kind goes with which field is fixed by the
// field (a name is text, a flag is a Boolean, and so on).
using FieldValue = std::variant<QString, bool, QDateTime, FileIcon, QSet<FinderTag>, FilePermissions>;

// A pending edit: an absent value (no access date, no type code) is an edit in its own right.
using PendingValue = std::optional<FieldValue>;

// For log lines: "none" for an absent value, else the value ("\"ann\"", "true", a date in ISO form).
QString description(const PendingValue& value);

// The value when it is of kind T (a text for a text field, and so on), else null.
template <class T>
const T* valueAs(const PendingValue& value) {
    return value ? std::get_if<T>(&*value) : nullptr;
}

}  // namespace tavrin::info
