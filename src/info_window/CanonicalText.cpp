/*
 * Compares texts by their NFC forms, so "é" as one code point equals "e" followed by U+0301.
 */
#include "info_window/CanonicalText.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace {

icu::UnicodeString toUnicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

}  // namespace

bool canonicallyEqual(const QString& a, const QString& b) {
    // Identical texts need no normalising and stay equal even if ICU fails; otherwise an ICU error
    // counts as different.
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return false;
    const icu::UnicodeString left = nfc->normalize(toUnicode(a), status);
    const icu::UnicodeString right = nfc->normalize(toUnicode(b), status);
    return U_SUCCESS(status) && left == right;
}
