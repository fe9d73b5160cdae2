/*
 * Accepts or refuses a whole text at a time, so each state is final and none is intermediate.
 */
#include "find_window/ui/RestrictiveIntegerFormatter.h"

#include <QApplication>

#include <algorithm>

namespace tavrin::find {

bool RestrictiveIntegerFormatter::isPartialStringValid(const QString& text) {
    if (text.isEmpty()) return true;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return false;
    // Digits alone can still overflow: 18446744073709551615 passes, 18446744073709551616 does not.
    bool ok = false;
    text.toULongLong(&ok, 10);
    return ok;
}

QValidator::State RestrictiveIntegerFormatter::validate(QString& input, int&) const {
    if (isPartialStringValid(input)) return Acceptable;
    QApplication::beep();
    return Invalid;
}

}  // namespace tavrin::find
