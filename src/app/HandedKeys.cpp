#include "app/HandedKeys.h"

namespace tavrin {

namespace HandedKeys {
namespace {

const QString modifiersKey = QStringLiteral("org.tavrin.Tavrin.modifiers");
const QString charactersKey = QStringLiteral("org.tavrin.Tavrin.keys");
constexpr int everyModifier = 1 | 2 | 4 | 8;

}  // namespace

QVariantMap platformData(const DropKeys& held) {
    QVariantMap data;
    data.insert(modifiersKey, held.modifiers.value_or(ModifierKeys()).rawValue());
    if (held.characters) data.insert(charactersKey, *held.characters);
    return data;
}

std::optional<DropKeys> fromPlatformData(const QVariantMap& data) {
    const QVariant modifiers = data.value(modifiersKey);
    if (modifiers.typeId() != QMetaType::Int) return std::nullopt;
    DropKeys held{std::nullopt, ModifierKeys(modifiers.toInt() & everyModifier)};
    const QVariant characters = data.value(charactersKey);
    if (characters.typeId() == QMetaType::QString) {
        const QString text = characters.toString();
        if (!text.isEmpty() && text.size() <= maximumCharacters) held.characters = text;
    }
    return held;
}

}  // namespace HandedKeys

}  // namespace tavrin
