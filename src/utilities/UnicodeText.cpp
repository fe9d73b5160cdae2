/*
 * Splits, counts and cuts text by user-perceived characters, and brings it to NFC, with ICU doing
 * the work on a converted copy of the QString. Both string types count in UTF-16 units, so ICU's
 * offsets index the QString directly. The splitting functions share one walk over a per-thread
 * break iterator, and fall back to code points when ICU cannot supply it.
 */
#include "utilities/UnicodeText.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>

#include <memory>

namespace tavrin {

namespace UnicodeText {
namespace {

// Creating a break iterator loads its rules; each thread keeps one and points it at new text.
icu::BreakIterator* characterIterator() {
    // An iterator holds its current text, so threads cannot share one. A failed creation leaves
    // null for the rest of the thread's life.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return iterator.get();
}

// Calls `visit(start, end)` for each user-perceived character of `text` until it answers false.
template <typename Visit>
void forEachCharacter(const QString& text, Visit visit) {
    if (text.isEmpty()) return;
    icu::BreakIterator* iterator = characterIterator();
    if (iterator == nullptr) {  // without ICU's break rules, fall back to code points
        for (int32_t start = 0; start < text.size();) {
            // A high surrogate takes the next unit with it; at the very end it stands alone.
            const int32_t end = start + (text[start].isHighSurrogate() && start + 1 < text.size() ? 2 : 1);
            if (!visit(start, end)) return;
            start = end;
        }
        return;
    }
    // The iterator refers to this string without owning it, so it must live through the loop.
    // `visit` must not use characterIterator() itself, or the walk would move to other text.
    const icu::UnicodeString unicode = toIcu(text);
    iterator->setText(unicode);
    int32_t start = iterator->first();
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; start = end, end = iterator->next()) {
        if (!visit(start, end)) break;
    }
}

}  // namespace

icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QStringList characters(const QString& text) {
    QStringList result;
    forEachCharacter(text, [&](int32_t start, int32_t end) {
        result.append(text.mid(start, end - start));
        return true;
    });
    return result;
}

int characterCount(const QString& text) {
    int count = 0;
    forEachCharacter(text, [&](int32_t, int32_t) {
        ++count;
        return true;
    });
    return count;
}

QString firstCharacters(const QString& text, int count) {
    if (count <= 0) return {};
    // Stays at the full length when the text has fewer than `count` characters. For "abc" and 2,
    // the second visit sets it to 2, giving "ab".
    qsizetype cut = text.size();
    int seen = 0;
    forEachCharacter(text, [&](int32_t, int32_t end) {
        if (++seen < count) return true;
        cut = end;
        return false;
    });
    return text.left(cut);
}

bool isCharacterBoundary(const icu::UnicodeString& text, int32_t offset) {
    if (offset <= 0 || offset >= text.length()) return true;
    icu::BreakIterator* iterator = characterIterator();
    // Without break rules, just the middle of a surrogate pair is refused.
    if (iterator == nullptr) return !U16_IS_TRAIL(text.charAt(offset));
    iterator->setText(text);
    return iterator->isBoundary(offset);
}

QString canonicalForm(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    const icu::UnicodeString unicode = toIcu(text);
    if (nfc->isNormalized(unicode, status) && U_SUCCESS(status)) return text;
    // ICU calls do nothing when handed a failed status, so it is cleared first.
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfc->normalize(unicode, status);
    return U_SUCCESS(status) ? fromIcu(normalized) : text;
}

}  // namespace UnicodeText

}  // namespace tavrin
