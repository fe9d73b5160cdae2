#pragma once

#include <QString>

#include <cstdint>

#include <unicode/unum.h>

namespace tavrin {

// Numbers written in the current locale.
namespace NumberText {

// The decimal style: the locale's digits and grouping separators ("1,234,567" in English).
QString decimal(int64_t number);

// At most `fractionDigits` fraction digits, rounded by `rounding`, without grouping and without
// zeros at the end of the fraction (nor the separator when no fraction digit remains): 1.5, 10, 0.5.
QString trimmedFraction(double number, int fractionDigits, UNumberFormatRoundingMode rounding);

}  // namespace NumberText

}  // namespace tavrin
