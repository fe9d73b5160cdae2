#pragma once

#include <QString>

#include <system_error>
#include <utility>
#include <vector>

#include "files/Path.h"
#include "info_window/EditableField.h"

namespace tavrin::info {

// The writes of one apply, in the order they run.
enum class ApplyStep {
    reading,           // the item's views could not be read: nothing was written
    nameCheck,         // the typed name was refused before anything was written
    basicAttributes,   // dates and hidden flags
    finderAttributes,  // comment, type and creator codes
    rename,
};

// What went wrong in an apply: the item, the write that failed with the pending fields it carried,
// the platform's error, and which writes were put back from the values read before the edits
// (with the error of each that could not be).
struct ApplyFailure {
    Path item;
    ApplyStep step;
    std::vector<EditableField> fields;
    std::error_code error;
    std::vector<ApplyStep> rolledBack;
    std::vector<std::pair<ApplyStep, std::error_code>> rollbackFailures;

    // One line for the log: "item=… step=… fields=… error=… rolledBack=… rollbackFailed=…".
    QString logDescription() const;
    // The same for the user, in the "Localizable" table.
    QString message() const;
};

// "basic attributes", "finder attributes", … for log lines.
QString stepName(ApplyStep step);

}  // namespace tavrin::info
