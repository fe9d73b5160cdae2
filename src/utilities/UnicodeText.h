#pragma once

#include <QString>
#include <QStringList>

#include <unicode/unistr.h>

namespace tavrin {

// Text as a user sees it: lengths and lists in user-perceived characters (extended grapheme
// clusters), and canonically equivalent spellings (precomposed or decomposed accents) as equal.
namespace UnicodeText {

icu::UnicodeString toIcu(const QString& text);
QString fromIcu(const icu::UnicodeString& text);

// The text's user-perceived characters, in order; each keeps its own spelling.
QStringList characters(const QString& text);
int characterCount(const QString& text);

// The first `count` user-perceived characters of the text (all of it when it has fewer).
QString firstCharacters(const QString& text, int count);

// Whether `offset` (in UTF-16 units) falls between two user-perceived characters of `text`; both
// ends of the text do.
bool isCharacterBoundary(const icu::UnicodeString& text, int32_t offset);

// One spelling for all canonically equivalent texts (NFC), for comparing them.
QString canonicalForm(const QString& text);

}  // namespace UnicodeText

}  // namespace tavrin
