#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/DropAction.h"
#include "app/DropKeys.h"

namespace tavrin {

class UserDefaults;

// The user's own drop-key bindings as the Drop Keys preferences store them under "dropkeys": UTF-8
// JSON, an array alternating a DropAction raw value and an encoded DropKeys.
class DropKeyBindings {
public:
    DropKeyBindings() = default;
    // A later binding of an action replaces an earlier one.
    explicit DropKeyBindings(const std::vector<std::pair<DropAction, DropKeys>>& bindings);

    // None, with the reason in `error`, when the bytes are not such an array. A key given twice
    // keeps its later binding.
    static std::optional<DropKeyBindings> decoded(const QByteArray& json, QString* error = nullptr);

    // The "dropkeys" setting, decoded: none when it is missing, and none with the reason in
    // `error` when it cannot be decoded. The one reading of the setting.
    static std::optional<DropKeyBindings> stored(const UserDefaults& defaults, QString* error = nullptr);
    // Stores these bindings as the "dropkeys" setting and writes the settings file; answers the
    // store's error. The one writing of the setting.
    std::error_code store(UserDefaults& defaults) const;

    // The action bound to the held keys: the characters, upper-cased and with the sheet's "space"
    // read as the space bar, are equal (empty counting as none), and so are the modifier sets, an
    // absent set counting as empty. A binding with neither keys nor modifiers matches nothing.
    // Checked in `allCases` order.
    std::optional<DropAction> actionFor(const DropKeys& held) const;

    const std::vector<std::pair<DropAction, DropKeys>>& bindings() const { return bindings_; }

    // The stored form: compact UTF-8 JSON, each binding as its action's raw value followed by its
    // encoded keys, in the order held; "[]" when there are none.
    QByteArray encoded() const;

private:
    void bind(DropAction action, const DropKeys& keys);

    std::vector<std::pair<DropAction, DropKeys>> bindings_;
};

}  // namespace tavrin
