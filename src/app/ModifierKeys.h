#pragma once

#include <QString>
#include <Qt>

#include <initializer_list>

namespace tavrin {

// A set of modifier keys held in an integer raw value. On this platform command is Ctrl, option
// is Alt, shift is Shift and control is Meta (the Super key), as Qt names them everywhere.
class ModifierKeys {
public:
    static const ModifierKeys command;  // 1
    static const ModifierKeys option;   // 2
    static const ModifierKeys shift;    // 4
    static const ModifierKeys control;  // 8

    constexpr ModifierKeys() = default;
    constexpr explicit ModifierKeys(int rawValue) : rawValue_(rawValue) {}
    ModifierKeys(std::initializer_list<ModifierKeys> members);

    // The held modifiers; other flags (keypad, group switch) are ignored.
    static ModifierKeys from(Qt::KeyboardModifiers modifiers);

    constexpr int rawValue() const { return rawValue_; }
    constexpr bool isEmpty() const { return rawValue_ == 0; }
    constexpr bool contains(ModifierKeys member) const { return (rawValue_ & member.rawValue_) == member.rawValue_; }
    ModifierKeys united(ModifierKeys other) const { return ModifierKeys(rawValue_ | other.rawValue_); }
    ModifierKeys intersected(ModifierKeys other) const { return ModifierKeys(rawValue_ & other.rawValue_); }
    ModifierKeys subtracting(ModifierKeys other) const { return ModifierKeys(rawValue_ & ~other.rawValue_); }
    friend constexpr bool operator==(ModifierKeys, ModifierKeys) = default;

    // Yields each member present once, always in the order option, control, command, shift.
    class Iterator;
    Iterator begin() const;
    Iterator end() const;

    // "[option, command]"
    QString description() const;

private:
    int rawValue_ = 0;
};

class ModifierKeys::Iterator {
public:
    Iterator(ModifierKeys value, ModifierKeys alreadySeenValues);
    ModifierKeys operator*() const;
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return alreadySeenValues == other.alreadySeenValues; }

    ModifierKeys value;
    ModifierKeys alreadySeenValues;

private:
    // The next member of the order that is in `value` and not yet seen, or none (empty).
    ModifierKeys next() const;
};

}  // namespace tavrin
