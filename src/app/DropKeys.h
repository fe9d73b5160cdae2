#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

#include "app/ModifierKeys.h"

namespace tavrin {

// A key combination: the non-modifier keys and the modifier keys. Either member may be absent; an
// absent modifier set differs from an empty one.
struct DropKeys {
    std::optional<QString> characters;
    std::optional<ModifierKeys> modifiers;

    // The coding keys of the encoded object.
    struct CodingKeys {
        static constexpr const char* characters = "characters";
        static constexpr const char* modifiers = "modifiers";
    };

    friend bool operator==(const DropKeys&, const DropKeys&) = default;

    // Members are written only when present: "characters" a string, "modifiers" the raw integer.
    QJsonObject encoded() const;
    // None when a member that is present has the wrong type.
    static std::optional<DropKeys> decoded(const QJsonObject& object);

    // "DropKeys(characters: m, modifiers: [command])", "none" for an absent member.
    QString description() const;
};

}  // namespace tavrin
