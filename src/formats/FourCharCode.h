#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tavrin {

// HFS type and creator codes: four bytes, the first character in the most significant byte, and
// their text as Mac Roman characters.
namespace FourCharCode {

// The code of a four-character text. Characters are taken as Mac Roman (ASCII is the same in
// both), so that a code read with `string` is written back as the same four bytes. Any other text
// prints a warning on standard output and gives the code of "????".
uint32_t fromString(const QString& text);

// The code's text; none for the zero code, which stands for "no code".
std::optional<QString> string(uint32_t code);

}  // namespace FourCharCode

}  // namespace tavrin
