/*
 * Orders texts by the collation rules of the default locale, loaded once in the constructor.
 * `compare` falls back to a case-blind comparison when the collator is absent or fails.
 * `appendSortKey` has no such fallback, so `hasSortKeys()` must be true before it is called.
 */
#include "list_window/NaturalTextOrder.h"

#include "utilities/UnicodeText.h"

namespace tavrin::list {

NaturalTextOrder::NaturalTextOrder() {
    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(icu::Collator::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status)) {
        collator_.reset();
        return;
    }
    collator_->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    // At this strength accents still count but case does not: "a" and "A" come out equivalent.
    collator_->setStrength(icu::Collator::SECONDARY);
}

NaturalTextOrder::~NaturalTextOrder() = default;

std::weak_ordering NaturalTextOrder::compare(const QString& a, const QString& b) const {
    if (!collator_) return a.compare(b, Qt::CaseInsensitive) <=> 0;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator_->compare(UnicodeText::toIcu(a), UnicodeText::toIcu(b), status);
    if (U_FAILURE(status)) return a.compare(b, Qt::CaseInsensitive) <=> 0;
    return result == UCOL_LESS      ? std::weak_ordering::less
           : result == UCOL_GREATER ? std::weak_ordering::greater
                                    : std::weak_ordering::equivalent;
}

void NaturalTextOrder::appendSortKey(const QString& text, std::string& keys) const {
    // Read in place: the key is made at once, while `text` lives.
    const icu::UnicodeString unicode(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    const size_t start = keys.size();
    keys.resize(start + 64);
    int32_t length = collator_->getSortKey(unicode, reinterpret_cast<uint8_t*>(keys.data() + start), 64);
    // The call returns the length the whole key needs. For 100, the room grows from 64 to 100
    // bytes and the key is made again; for 20, the last resize cuts the 44 unused bytes.
    if (length > 64) {
        keys.resize(start + size_t(length));
        length = collator_->getSortKey(unicode, reinterpret_cast<uint8_t*>(keys.data() + start), length);
    }
    keys.resize(start + size_t(std::max(length, 0)));
}

}  // namespace tavrin::list
