#pragma once

#include <unicode/locid.h>

namespace tavrin {

// The ICU locale matching the application's current QLocale (the user's, unless the application
// or a test set another default).
icu::Locale currentIcuLocale();

}  // namespace tavrin
