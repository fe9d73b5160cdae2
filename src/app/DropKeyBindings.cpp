/*
 * Converts key bindings between the settings' JSON and a list of action and key pairs, and finds
 * the action a held combination stands for. The constructor and the decoder both add pairs through
 * `bind`, which keeps at most one pair per action. Decoding is all or nothing: one bad element
 * rejects the whole array.
 */
#include "app/DropKeyBindings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

#include "app/AppPreferences.h"
#include "platform/UserDefaults.h"

namespace tavrin {

namespace {

std::optional<DropKeyBindings> failure(QString* error, const QString& reason) {
    if (error != nullptr) *error = reason;
    return std::nullopt;
}

// The keys of a combination as one text to compare, none when it has none: upper case. A held
// space bar reads " "; the key-binding sheet records it as the word "space" (in lower case, while
// it upper-cases letters), so a binding's word is read back as the space it stands for.
std::optional<QString> comparableCharacters(const std::optional<QString>& characters, bool recorded) {
    if (!characters || characters->isEmpty()) return std::nullopt;
    QString text = *characters;
    // Replaced before upper-casing, because the match is case-sensitive: a recorded "space"
    // becomes " ", while the typed letters "SPACE" stay letters. After `toUpper` the two would
    // look the same.
    if (recorded) text.replace(QStringLiteral("space"), QStringLiteral(" "), Qt::CaseSensitive);
    return text.toUpper();
}

int modifierBits(const DropKeys& keys) { return keys.modifiers.value_or(ModifierKeys()).rawValue(); }

}  // namespace

DropKeyBindings::DropKeyBindings(const std::vector<std::pair<DropAction, DropKeys>>& bindings) {
    for (const auto& [action, keys] : bindings) bind(action, keys);
}

void DropKeyBindings::bind(DropAction action, const DropKeys& keys) {
    // Erasing first and then appending moves a rebound action to the end. That changes the order
    // `encoded` writes, but not the outcome of `actionFor`.
    std::erase_if(bindings_, [action](const auto& binding) { return binding.first == action; });
    bindings_.emplace_back(action, keys);
}

QByteArray DropKeyBindings::encoded() const {
    QJsonArray array;
    for (const auto& [action, keys] : bindings_) {
        array.append(action.rawValue());
        array.append(keys.encoded());
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<DropKeyBindings> DropKeyBindings::decoded(const QByteArray& json, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) return failure(error, parseError.errorString());
    if (!document.isArray()) return failure(error, QStringLiteral("not an array"));
    const QJsonArray array = document.array();
    if (array.size() % 2 != 0) return failure(error, QStringLiteral("an odd number of elements"));
    DropKeyBindings result;
    for (qsizetype i = 0; i < array.size(); i += 2) {
        const auto action = array[i].isString() ? DropAction::fromRawValue(array[i].toString()) : std::nullopt;
        // `i` counts array elements, not pairs: a bad action in the second pair is reported as
        // element 2, bad keys there as element 3.
        if (!action) return failure(error, QStringLiteral("element %1 is no drop action").arg(i));
        const auto keys = array[i + 1].isObject() ? DropKeys::decoded(array[i + 1].toObject()) : std::nullopt;
        if (!keys) return failure(error, QStringLiteral("element %1 is no key binding").arg(i + 1));
        result.bind(*action, *keys);
    }
    return result;
}

std::optional<DropKeyBindings> DropKeyBindings::stored(const UserDefaults& defaults, QString* error) {
    const auto json = defaults.data(QLatin1String(AppPreferences::dropKeys));
    // `error` is left untouched here, so a caller that passes in an empty string can tell a
    // missing setting from an undecodable one.
    if (!json) return std::nullopt;
    return decoded(*json, error);
}

std::error_code DropKeyBindings::store(UserDefaults& defaults) const {
    return defaults.store({{QLatin1String(AppPreferences::dropKeys), encoded()}});
}

std::optional<DropAction> DropKeyBindings::actionFor(const DropKeys& held) const {
    const auto characters = comparableCharacters(held.characters, false);
    const int modifiers = modifierBits(held);
    // When two actions share a combination, the stored order does not matter: with `copy` and
    // `move` both on M, `move` is answered because its case comes first.
    for (DropAction action : DropAction::allCases()) {
        const auto binding = std::find_if(bindings_.begin(), bindings_.end(),
                                          [action](const auto& b) { return b.first == action; });
        if (binding == bindings_.end()) continue;
        const auto boundCharacters = comparableCharacters(binding->second.characters, true);
        const int boundModifiers = modifierBits(binding->second);
        // Saving an empty recording gives such a binding; it would otherwise take every plain drop.
        if (!boundCharacters && boundModifiers == 0) continue;
        // Modifier sets must be equal, not merely overlap: M with command does not match M with
        // command and shift. A binding of modifiers alone matches only while no other key is held,
        // since none equals none.
        if (boundCharacters == characters && boundModifiers == modifiers) return action;
    }
    return std::nullopt;
}

}  // namespace tavrin
