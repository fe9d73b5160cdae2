/*
 * Copies ICU's UTF-16 text into a QString by explicit length, without needing a terminator.
 */
#pragma once

#include <QString>

#include <unicode/unistr.h>

inline QString toQString(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}
