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

}  // namespace tavrin::info
