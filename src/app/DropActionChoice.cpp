/*
 * Picks the action for a drop from the keys held, asking three sources in turn and stopping at the
 * first that answers: the stored bindings, the built-in ones, then the plain setting. The settings
 * are only read here, afresh for each drop.
 */
#include "app/DropActionChoice.h"

#include "app/AppPreferences.h"
#include "app/DropKeyBindings.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace tavrin {

namespace {

std::optional<DropAction> userBinding(const DropKeys& held, const UserDefaults& defaults) {
    QString error;
    const auto bindings = DropKeyBindings::stored(defaults, &error);
    if (!bindings) {
        // An empty `error` means that no bindings are stored, which is normal and stays unlogged.
        // Either way the built-in ones get their turn.
        if (!error.isEmpty()) LOG_ERROR("failed to read the drop key bindings, using the built-in ones: " + error);
        return std::nullopt;
    }
    return bindings->actionFor(held);
}

}  // namespace

namespace DropActionChoice {

DropAction choose(const DropKeys& held, const UserDefaults& defaults) {
    if (const auto action = userBinding(held, defaults)) {
        LOG_DEBUG("found user drop key setting: " + action->rawValue());
        return *action;
    }
    if (const auto action = DropAction::defaultAction(held)) {
        LOG_DEBUG("found default drop key setting: " + action->rawValue());
        return *action;
    }
    LOG_INFO("no alternate action associated with keyboard state: " + held.description());
    const auto setting = defaults.string(QLatin1String(AppPreferences::dropAction));
    // A missing setting and an unrecognised one both end as `info`, so there is always an action
    // to return.
    const DropAction action = setting ? DropAction::fromRawValue(*setting).value_or(DropAction::info) : DropAction::info;
    LOG_DEBUG("no alternate drop launch detected. using default action: " + action.rawValue());
    return action;
}

}  // namespace DropActionChoice

}  // namespace tavrin
