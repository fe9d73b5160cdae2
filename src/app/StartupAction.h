#pragma once

#include <QString>

#include <optional>

#include "app/GlobalState.h"
#include "store/Store.h"

namespace tavrin {

// What the application does at start-up when no items were dropped on it.
class StartupAction {
public:
    enum Value {
        none,
        newList,
        find
    };

    constexpr StartupAction(Value value) : value_(value) {}

    // Case-sensitive; none for any other text.
    static std::optional<StartupAction> fromRawValue(const QString& rawValue);

    constexpr Value value() const { return value_; }
    QString rawValue() const;

    // `newList` opens an empty list window, `find` a find window, on `store`; `none` does nothing.
    void execute(Store<GlobalState>& store) const;
    void execute() const;

    friend constexpr bool operator==(StartupAction, StartupAction) = default;

private:
    Value value_;
};

}  // namespace tavrin

template <>
struct std::hash<tavrin::StartupAction> {
    size_t operator()(tavrin::StartupAction action) const noexcept { return std::hash<QString>()(action.rawValue()); }
};
