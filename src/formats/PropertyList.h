#pragma once

#include <QByteArray>

#include <optional>

#include "formats/PlistValue.h"

namespace tavrin {

// Whole property lists, binary or XML, read with bounded decoders of our own: the bytes come from
// files and attributes anyone can write, and Debian's libplist aborts on some of them (a text
// holding U+0000) or takes seconds on deep nesting. Malformed, too deep or too large input gives
// none, never a crash.
namespace PropertyList {

std::optional<PlistValue> decode(const QByteArray& bytes);

}  // namespace PropertyList

}  // namespace tavrin
