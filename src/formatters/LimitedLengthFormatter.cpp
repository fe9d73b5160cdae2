/*
 * Cuts at grapheme boundaries, so a combined character is never split.
 */
#include "formatters/LimitedLengthFormatter.h"

#include <QTextBoundaryFinder>

namespace tavrin {

QString LimitedLengthFormatter::string(const QString& text) const {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int kept = 0;
    while (kept < maxLength_ && graphemes.toNextBoundary() != -1) ++kept;
    // A text of exactly `maxLength` characters is cut at its end, so it stays whole.
    return kept < maxLength_ ? text : text.left(graphemes.position());
}

}  // namespace tavrin
