#pragma once

#include "platform/KeySource.h"

namespace tavrin {

// The keyboard where none can be read (Wayland, no display): no key is ever held.
class NoKeysHeld : public KeySource {
public:
    int firstKeyCode() const override { return 0; }
    int lastKeyCode() const override { return -1; }
    bool isKeyDown(int) const override { return false; }
    std::optional<QString> characters(int) const override { return std::nullopt; }
};

}  // namespace tavrin
