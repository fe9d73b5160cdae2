#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The keyboard as it was when the source was made: which keys are held, and what each key types.
class KeySource {
public:
    virtual ~KeySource() = default;

    // The key codes this source knows, in increasing order from `firstKeyCode` to `lastKeyCode`.
    virtual int firstKeyCode() const = 0;
    virtual int lastKeyCode() const = 0;

    virtual bool isKeyDown(int code) const = 0;

    // What the key types when no modifier is held (empty for a modifier key), or none when the
    // platform cannot tell.
    virtual std::optional<QString> characters(int code) const = 0;
};

}  // namespace tavrin
