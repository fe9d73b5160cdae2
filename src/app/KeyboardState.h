#pragma once

#include <QString>

#include <optional>

namespace tavrin {

class KeySource;

// The characters of every held key, concatenated in key-code order (modifier keys add nothing),
// or none when no key that types something is held.
std::optional<QString> keyboardState(const KeySource& keys);

}  // namespace tavrin
