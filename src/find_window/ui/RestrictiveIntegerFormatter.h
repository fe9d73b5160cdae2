#pragma once

#include <QValidator>

namespace tavrin::find {

// Keeps a field to a whole number while the name criterion is a length: every keystroke that
// would leave anything but digits (or nothing) is refused with the system beep.
class RestrictiveIntegerFormatter : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    // The empty text, or a text of digits that is an unsigned 64-bit number in base 10.
    static bool isPartialStringValid(const QString& text);

    State validate(QString& input, int& position) const override;
};

}  // namespace tavrin::find
