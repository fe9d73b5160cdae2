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
    collator_->setStrength(icu::Collator::SECONDARY);
}

NaturalTextOrder::~NaturalTextOrder() = default;

std::weak_ordering NaturalTextOrder::compare(const QString& a, const QString& b) const {
    if (!collator_) return a.compare(b, Qt::CaseInsensitive) <=> 0;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator_->compare(UnicodeText::toIcu(a), UnicodeText::toIcu(b), status);
    if (U_FAILURE(status)) return a.compare(b, Qt::CaseInsensitive) <=> 0;
    return result == UCOL_LESS ? std::weak_ordering::less
         : result == UCOL_GREATER ? std::weak_ordering::greater
                                  : std::weak_ordering::equivalent;
}

}  // namespace tavrin::list
