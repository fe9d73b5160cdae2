/*
 * Maps stored action texts to pop-up item numbers and writes chosen actions back as texts. Two
 * fixed arrays define the items, and both lookups decode the text with fromRawValue() and then
 * search the matching array through itemOf(). save() writes the same raw values that the lookups
 * decode, so a saved choice selects its own item again.
 */
#include "preferences_window/GeneralPreferences.h"

#include "app/AppPreferences.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace tavrin::preferences {

namespace GeneralPreferences {

namespace {

template <typename Action, size_t N>
std::optional<int> itemOf(const std::array<std::optional<Action>, N>& items, Action action) {
    for (size_t i = 0; i < N; ++i) {
        // A separator is an empty optional and never equals an action, but it still counts in the
        // index: rename is item 3, not 2.
        if (items[i] == action) return int(i);
    }
    return std::nullopt;
}

}  // namespace

const std::array<std::optional<StartupAction>, 4>& startupActionItems() {
    static const std::array<std::optional<StartupAction>, 4> items = {StartupAction::none, std::nullopt,
                                                                      StartupAction::newList, StartupAction::find};
    return items;
}

const std::array<std::optional<DropAction>, 4>& dropActionItems() {
    static const std::array<std::optional<DropAction>, 4> items = {DropAction::info, DropAction::list, std::nullopt,
                                                                   DropAction::rename};
    return items;
}

int startupActionItem(const std::optional<QString>& stored) {
    const auto action = stored ? StartupAction::fromRawValue(*stored) : std::nullopt;
    return action ? itemOf(startupActionItems(), *action).value_or(0) : 0;
}

int dropActionItem(const std::optional<QString>& stored) {
    const auto action = stored ? DropAction::fromRawValue(*stored) : std::nullopt;
    if (!action) return 0;
    // Move and copy are drop actions without an item, so a stored move is decoded above but ends
    // at the warning.
    if (const auto item = itemOf(dropActionItems(), *action)) return *item;
    LOG_WARNING("unsupported default action: " + action->rawValue());
    return 0;
}

std::error_code save(UserDefaults& defaults, std::optional<StartupAction> startupAction,
                     std::optional<DropAction> dropAction) {
    // Both choices go to the store in one call, and a choice that is absent adds no entry.
    std::vector<std::pair<QString, QVariant>> values;
    if (startupAction) {
        LOG_DEBUG("saving startup action: " + startupAction->rawValue());
        values.emplace_back(QLatin1String(AppPreferences::startupAction), startupAction->rawValue());
    }
    if (dropAction) {
        LOG_DEBUG("saving drop action: " + dropAction->rawValue());
        values.emplace_back(QLatin1String(AppPreferences::dropAction), dropAction->rawValue());
    }
    return defaults.store(values);
}

}  // namespace GeneralPreferences

}  // namespace tavrin::preferences
