#pragma once

#include <unicode/utypes.h>

#include <system_error>

namespace tavrin {

// ICU's status codes as errors, so that an ICU failure travels like any other platform error.
const std::error_category& icuCategory();
std::error_code makeIcuError(UErrorCode status);

}  // namespace tavrin
