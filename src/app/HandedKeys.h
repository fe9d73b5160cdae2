#pragma once

#include <QVariantMap>

#include <optional>

#include "app/DropKeys.h"

namespace tavrin {

// The keys a second `tavrin` found held, carried to the running process in the platform data of
// the session bus's Open call: "org.tavrin.Tavrin.modifiers" (the ModifierKeys raw value, always
// sent) and "org.tavrin.Tavrin.keys" (the characters of the keys held, when there are some).
namespace HandedKeys {

QVariantMap platformData(const DropKeys& held);

// The keys the sender found held; none when it sent none (a desktop's own call), so that the
// receiver reads the keys held now. The data comes from any process of the session: a value of
// another type counts as not sent, modifiers outside the four keys are dropped, and keys longer
// than `maximumCharacters` are not taken.
std::optional<DropKeys> fromPlatformData(const QVariantMap& data);

inline constexpr qsizetype maximumCharacters = 64;

}  // namespace HandedKeys

}  // namespace tavrin
