#pragma once

#include <QString>

namespace tavrin {

// Shows a text cut to its first `maxLength` user-perceived characters; an edited text is taken back
// unchanged.
class LimitedLengthFormatter {
public:
    explicit LimitedLengthFormatter(int maxLength) : maxLength_(maxLength) {}

    int maxLength() const { return maxLength_; }
    QString string(const QString& text) const;
    QString objectValue(const QString& text) const { return text; }

private:
    int maxLength_;
};

}  // namespace tavrin
