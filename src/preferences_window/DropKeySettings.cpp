#include "preferences_window/DropKeySettings.h"

#include <QStringList>

#include "app/AppPreferences.h"
#include "app/DropKeyBindings.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace tavrin::preferences {

namespace DropKeySettings {

namespace {

using Settings = std::vector<std::pair<DropAction, std::optional<DropKeys>>>;

// "[info: none, list: DropKeys(characters: L, modifiers: [])]"
QString description(const Settings& settings) {
    QStringList entries;
    for (const auto& [action, keys] : settings) {
        entries << action.rawValue() + QStringLiteral(": ") + (keys ? keys->description() : QStringLiteral("none"));
    }
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

const std::array<DropAction, 5>& storedActions() {
    static const std::array<DropAction, 5> actions = {DropAction::info, DropAction::list, DropAction::rename,
                                                      DropAction::move, DropAction::copy};
    return actions;
}

std::optional<DropKeys> coalesce(const std::optional<DropKeys>& setting, DropAction action) {
    if (!setting) return std::nullopt;
    LOG_DEBUG("comparing default setting for " + action.rawValue() +
              " with current setting: " + setting->description());
    // An action left out of the setting follows defaultKey(), even if that binding is changed
    // later.
    if (*setting == action.defaultKey()) return std::nullopt;
    return setting;
}

std::optional<std::vector<std::pair<DropAction, DropKeys>>> load(const UserDefaults& defaults) {
    QString error;
    const auto bindings = DropKeyBindings::stored(defaults, &error);
    if (!bindings) {
        if (!error.isEmpty()) LOG_ERROR("failed to load settings: " + error);
        return std::nullopt;
    }
    std::vector<std::pair<DropAction, DropKeys>> shown;
    for (DropAction action : storedActions()) {
        const auto& held = bindings->bindings();
        const auto binding =
            std::find_if(held.begin(), held.end(), [action](const auto& b) { return b.first == action; });
        shown.emplace_back(action, binding != held.end() ? binding->second : action.defaultKey());
    }
    return shown;
}

std::error_code save(UserDefaults& defaults, const FieldValues& fields) {
    Settings settings;
    for (DropAction action :
         {DropAction::info, DropAction::list, DropAction::rename, DropAction::copy, DropAction::move}) {
        settings.emplace_back(action, coalesce(fields[size_t(action.tag())], action));
    }
    LOG_DEBUG("all settings: " + description(settings));
    std::vector<std::pair<DropAction, DropKeys>> differing;
    for (const auto& [action, keys] : settings) {
        if (keys) differing.emplace_back(action, *keys);
    }
    const std::error_code error = DropKeyBindings(differing).store(defaults);
    if (error) {
        LOG_ERROR("failed to write dropkeys to settings. settings=" + description(settings) +
                  " error=" + QString::fromStdString(error.message()));
        Analytics::shared()->trackEvent(QStringLiteral("dropkey-save-failure"));
    }
    return error;
}

}  // namespace DropKeySettings

}  // namespace tavrin::preferences
