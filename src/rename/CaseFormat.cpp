/*
 * Copies the text into an ICU string, changes its case in place by the rules of ICU's default
 * locale and copies it back; the result may be longer than the input, as upper-casing "ß" gives
 * "SS".
 */
#include "rename/CaseFormat.h"

#include <unicode/locid.h>

#include "utilities/UnicodeText.h"

namespace tavrin::rename {

QString convertCase(const QString& text, CaseFormat format) {
    icu::UnicodeString unicode = UnicodeText::toIcu(text);
    const icu::Locale& locale = icu::Locale::getDefault();
    switch (format) {
    case CaseFormat::lower: unicode.toLower(locale); break;
    case CaseFormat::upper: unicode.toUpper(locale); break;
    case CaseFormat::title: unicode.toTitle(nullptr, locale); break;
    }
    return UnicodeText::fromIcu(unicode);
}

}  // namespace tavrin::rename
