/*
 * Expands a template in one pass from left to right. Text taken from a group goes straight to the
 * result and is not scanned again, so a "$1" or a backslash inside a file name has no special
 * meaning.
 */
#include "rename/ReplacementTemplate.h"

namespace tavrin::rename {

namespace ReplacementTemplate {
namespace {

std::optional<int> digitAt(const QString& text, qsizetype index) {
    if (index >= text.size()) return std::nullopt;
    const char16_t c = text[index].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    return int(c - u'0');
}

}  // namespace

QString expand(const QString& replacementTemplate, int groupCount,
               const std::function<std::optional<QString>(int)>& group) {
    QString result;
    result.reserve(replacementTemplate.size());
    const qsizetype length = replacementTemplate.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = replacementTemplate[i];
        // A backslash at the very end has nothing to escape and is kept as itself.
        if (c == u'\\' && i + 1 < length) {
            result.append(replacementTemplate[++i]);
            continue;
        }
        const std::optional<int> firstDigit = c == u'$' ? digitAt(replacementTemplate, i + 1) : std::nullopt;
        if (!firstDigit) {
            result.append(c);
            continue;
        }
        // The first digit always belongs to the number; later ones only while it names a group.
        int number = *firstDigit;
        ++i;
        while (const std::optional<int> next = digitAt(replacementTemplate, i + 1)) {
            // With 3 groups "$12" is group 1 followed by a literal "2", because 12 exceeds 3; with
            // 12 groups it is group 12.
            if (number * 10 + *next > groupCount) break;
            number = number * 10 + *next;
            ++i;
        }
        if (number > groupCount) continue;
        if (const std::optional<QString> text = group(number)) result.append(*text);
    }
    return result;
}

}  // namespace ReplacementTemplate

}  // namespace tavrin::rename
