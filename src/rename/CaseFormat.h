#pragma once

#include <QString>

namespace tavrin::rename {

// The case conversions a rename applies to a whole new name (and the list window's change-case).
enum class CaseFormat {
    lower,
    upper,
    title,  // the first letter of each word upper case, the other letters lower case
};

// Converts `text` in the user's current locale.
QString convertCase(const QString& text, CaseFormat format);

}  // namespace tavrin::rename
