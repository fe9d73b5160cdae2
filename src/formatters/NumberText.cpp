/*
 * Formats numbers through ICU in the application's current locale, which is looked up again on
 * each call. One ICU status runs through formatting and conversion, so an error in either step
 * leads to Qt's own locale-independent text.
 */
#include "formatters/NumberText.h"

#include <unicode/numberformatter.h>

#include "formatters/IcuLocale.h"
#include "utilities/UnicodeText.h"

namespace tavrin {

namespace NumberText {

using icu::number::NumberFormatter;
using icu::number::Precision;

QString decimal(int64_t number) {
    UErrorCode status = U_ZERO_ERROR;
    const auto text = NumberFormatter::withLocale(currentIcuLocale()).formatInt(number, status).toString(status);
    return U_SUCCESS(status) ? UnicodeText::fromIcu(text) : QString::number(number);
}

QString trimmedFraction(double number, int fractionDigits, UNumberFormatRoundingMode rounding) {
    UErrorCode status = U_ZERO_ERROR;
    const auto text = NumberFormatter::withLocale(currentIcuLocale())
                          .precision(Precision::minMaxFraction(0, fractionDigits))
                          .roundingMode(rounding)
                          .grouping(UNUM_GROUPING_OFF)
                          .formatDouble(number, status)
                          .toString(status);
    // This fallback keeps the zeros at the end: 1.5 with two fraction digits becomes "1.50".
    return U_SUCCESS(status) ? UnicodeText::fromIcu(text) : QString::number(number, 'f', fractionDigits);
}

}  // namespace NumberText

}  // namespace tavrin
