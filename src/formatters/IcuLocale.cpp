/*
 * Translates Qt's default locale to ICU's, with the C locale mapped to en_US_POSIX.
 */
#include "formatters/IcuLocale.h"

#include <QLocale>

namespace tavrin {

icu::Locale currentIcuLocale() {
    const QLocale locale;
    if (locale.language() == QLocale::C) return icu::Locale("en_US_POSIX");
    return icu::Locale(locale.name().toLatin1().constData());
}

}  // namespace tavrin
