/*
 * Converts key combinations to and from JSON objects and to a text for logs. Absent members are
 * left out when encoding, so an absent modifier set and an empty one stay distinct after a round
 * trip.
 */
#include "app/DropKeys.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace tavrin {

namespace {

// JSON numbers are doubles: only a whole number that fits an int is a raw value.
std::optional<int> integer(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // The range is tested before the cast, because converting an out-of-range double to int is
    // undefined. 3.0 passes as 3, 2.5 does not.
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(number);
}

}  // namespace

QJsonObject DropKeys::encoded() const {
    QJsonObject object;
    if (characters) object.insert(QLatin1String(CodingKeys::characters), *characters);
    if (modifiers) object.insert(QLatin1String(CodingKeys::modifiers), modifiers->rawValue());
    return object;
}

std::optional<DropKeys> DropKeys::decoded(const QJsonObject& object) {
    DropKeys keys;
    if (object.contains(QLatin1String(CodingKeys::characters))) {
        const QJsonValue value = object.value(QLatin1String(CodingKeys::characters));
        // A member that is present but null fails here too; only a missing one counts as absent.
        if (!value.isString()) return std::nullopt;
        keys.characters = value.toString();
    }
    if (object.contains(QLatin1String(CodingKeys::modifiers))) {
        const auto raw = integer(object.value(QLatin1String(CodingKeys::modifiers)));
        if (!raw) return std::nullopt;
        keys.modifiers = ModifierKeys(*raw);
    }
    return keys;
}

QString DropKeys::description() const {
    return QStringLiteral("DropKeys(characters: %1, modifiers: %2)")
        .arg(characters.value_or(QStringLiteral("none")), modifiers ? modifiers->description() : QStringLiteral("none"));
}

}  // namespace tavrin
