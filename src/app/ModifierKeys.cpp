/*
 * Converts Qt's modifier flags into a small bit set and walks that set in a fixed order. One table
 * of members and names drives both the iterator and the description, so the two agree on order. An
 * iterator holds no position: it keeps the set of members already seen and works out the next one
 * from the table.
 */
#include "app/ModifierKeys.h"

#include <QStringList>

#include <array>
#include <utility>

namespace tavrin {

const ModifierKeys ModifierKeys::command{1};
const ModifierKeys ModifierKeys::option{2};
const ModifierKeys ModifierKeys::shift{4};
const ModifierKeys ModifierKeys::control{8};

namespace {

// The order is that of the table, not of the raw values: option (2) comes before command (1).
const std::array<std::pair<ModifierKeys, const char*>, 4>& iterationOrder() {
    static const std::array<std::pair<ModifierKeys, const char*>, 4> order = {{
        {ModifierKeys::option, "option"},
        {ModifierKeys::control, "control"},
        {ModifierKeys::command, "command"},
        {ModifierKeys::shift, "shift"},
    }};
    return order;
}

}  // namespace

ModifierKeys::ModifierKeys(std::initializer_list<ModifierKeys> members) {
    for (ModifierKeys member : members) rawValue_ |= member.rawValue_;
}

ModifierKeys ModifierKeys::from(Qt::KeyboardModifiers modifiers) {
    ModifierKeys keys;
    if (modifiers & Qt::ControlModifier) keys = keys.united(command);
    if (modifiers & Qt::AltModifier) keys = keys.united(option);
    if (modifiers & Qt::ShiftModifier) keys = keys.united(shift);
    if (modifiers & Qt::MetaModifier) keys = keys.united(control);
    return keys;
}

ModifierKeys::Iterator::Iterator(ModifierKeys value, ModifierKeys alreadySeenValues)
    : value(value), alreadySeenValues(alreadySeenValues) {}

// With raw value 5 this gives command first, then shift once 1 has been seen, then the empty set.
ModifierKeys ModifierKeys::Iterator::next() const {
    for (const auto& [member, name] : iterationOrder()) {
        if (value.contains(member) && !alreadySeenValues.contains(member)) return member;
    }
    return ModifierKeys();
}

ModifierKeys ModifierKeys::Iterator::operator*() const { return next(); }

ModifierKeys::Iterator& ModifierKeys::Iterator::operator++() {
    alreadySeenValues = alreadySeenValues.united(next());
    return *this;
}

ModifierKeys::Iterator ModifierKeys::begin() const { return Iterator(*this, ModifierKeys()); }

// Bits outside the table are masked off, since no step ever adds them to the seen set. Raw value
// 17 ends at 1; without the mask a loop would never reach its end.
ModifierKeys::Iterator ModifierKeys::end() const {
    ModifierKeys known;
    for (const auto& [member, name] : iterationOrder()) known = known.united(member);
    return Iterator(*this, intersected(known));
}

QString ModifierKeys::description() const {
    QStringList names;
    for (const auto& [member, name] : iterationOrder()) {
        if (contains(member)) names << QLatin1String(name);
    }
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace tavrin
