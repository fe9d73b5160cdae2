#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/DropKeys.h"
#include "app/GlobalState.h"
#include "store/Store.h"
#include "files/Path.h"

namespace tavrin {

// What happens to items dropped on the application's icon. The index of a case in `allCases` is
// the tag the preferences controls use for it.
class DropAction {
public:
    enum Value {
        info,
        list,
        rename,
        move,
        copy,
        group,
        alias,
        similar,
        ask
    };

    constexpr DropAction(Value value) : value_(value) {}

    static const std::array<DropAction, 9>& allCases();
    // Case-sensitive: "Info" is none.
    static std::optional<DropAction> fromRawValue(const QString& rawValue);
    static std::optional<DropAction> from(int tag);
    // The built-in action for a held key combination: a single letter of a built-in binding held
    // with an empty (present) modifier set, or command alone for `ask`.
    static std::optional<DropAction> defaultAction(const DropKeys& keys);

    constexpr Value value() const { return value_; }
    int tag() const { return int(value_); }
    QString rawValue() const;
    // The built-in binding: a letter with the modifier set absent, or command alone for `ask`.
    DropKeys defaultKey() const;

    // Performs the action's command with the paths on `store`; the actions without one log
    // "unsupported drop action: " and do nothing.
    void execute(const std::vector<Path>& paths, Store<GlobalState>& store) const;
    void execute(const std::vector<Path>& paths) const;

    friend constexpr bool operator==(DropAction, DropAction) = default;
    friend constexpr auto operator<=>(DropAction, DropAction) = default;

private:
    Value value_;
};

}  // namespace tavrin

template <>
struct std::hash<tavrin::DropAction> {
    size_t operator()(tavrin::DropAction action) const noexcept { return std::hash<QString>()(action.rawValue()); }
};
