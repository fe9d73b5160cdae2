#pragma once

#include <QString>

// Whether two texts are the same Unicode text: canonically equivalent forms (a composed accent
// and a letter followed by a combining accent) are equal.
bool canonicallyEqual(const QString& a, const QString& b);
