/*
 * Maps start-up choices to and from their stored text and turns a choice into a command on a
 * store. The overload without a store uses the shared global one.
 */
#include "app/StartupAction.h"

#include <array>

#include "app/GlobalCommands.h"
#include "app/GlobalStore.h"

namespace tavrin {

namespace {

// Indexed by the enum's value in both directions, so the order must match the enum: "find" is at
// index 2, as is the enumerator.
constexpr std::array<const char*, 3> kRawValues = {"none", "newList", "find"};

}  // namespace

std::optional<StartupAction> StartupAction::fromRawValue(const QString& rawValue) {
    for (size_t i = 0; i < kRawValues.size(); ++i) {
        if (rawValue == QLatin1String(kRawValues[i])) return StartupAction(Value(i));
    }
    return std::nullopt;
}

QString StartupAction::rawValue() const { return QLatin1String(kRawValues[size_t(value_)]); }

void StartupAction::execute(Store<GlobalState>& store) const {
    switch (value_) {
    case none: return;
    case newList: store.perform(GlobalCommands<GlobalState>::list()); return;
    case find: store.perform(GlobalCommands<GlobalState>::showSearch()); return;
    }
}

void StartupAction::execute() const { execute(GlobalStore::shared()); }

}  // namespace tavrin
