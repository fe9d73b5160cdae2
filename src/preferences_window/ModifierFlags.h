#pragma once

#include <QString>

#include <cstdint>

#include "app/ModifierKeys.h"

namespace tavrin::preferences {

// The modifier state a key event carries, as the key-binding sheet records it: every flag the
// keyboard reports, also those that are no member of ModifierKeys (caps lock, the keypad). The
// bits of the modifier keys lie in the upper half (`deviceIndependent`); the lower half holds
// bits a keyboard may add of its own, which no combination is made of.
struct ModifierFlags {
    static constexpr uint32_t capsLock = 1u << 16;
    static constexpr uint32_t shift = 1u << 17;
    static constexpr uint32_t control = 1u << 18;
    static constexpr uint32_t option = 1u << 19;
    static constexpr uint32_t command = 1u << 20;
    static constexpr uint32_t numericPad = 1u << 21;
    static constexpr uint32_t help = 1u << 22;
    static constexpr uint32_t function = 1u << 23;
    static constexpr uint32_t deviceIndependent = 0xffff0000u;

    uint32_t rawValue = 0;

    bool contains(uint32_t flags) const { return (rawValue & flags) == flags; }
    // Whether this holds a flag that `other` lacks: a key was pressed.
    bool addsTo(ModifierFlags other) const { return (rawValue & ~other.rawValue) != 0; }
    friend bool operator==(ModifierFlags, ModifierFlags) = default;

    // The members of ModifierKeys held: command, option, shift and control; the rest is ignored.
    ModifierKeys modifierKeys() const;

    // "[.command,.shift]": the flags set, in the order command, control, shift, function, caps
    // lock, option, help.
    QString description() const;
};

}  // namespace tavrin::preferences
