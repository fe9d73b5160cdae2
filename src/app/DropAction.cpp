/*
 * Maps the drop actions to their stored names, tags and built-in keys, and runs their commands on
 * a store. The enum value doubles as the index into kCases and allCases, so the enum and both
 * arrays must keep the same order; a new case needs an entry in each and a branch in execute.
 */
#include "app/DropAction.h"

#include "app/GlobalCommands.h"
#include "app/GlobalStore.h"
#include "platform/Log.h"

namespace tavrin {

namespace {

// Raw value and built-in letter of each case, in index order.
constexpr std::array<std::pair<const char*, const char*>, 9> kCases = {{
    {"info", "I"},
    {"list", "L"},
    {"rename", "R"},
    {"move", "M"},
    {"copy", "C"},
    {"group", "G"},
    {"alias", "A"},
    {"similar", "S"},
    {"ask", nullptr},
}};

}  // namespace

const std::array<DropAction, 9>& DropAction::allCases() {
    static const std::array<DropAction, 9> cases = {info, list, rename, move, copy, group, alias, similar, ask};
    return cases;
}

std::optional<DropAction> DropAction::fromRawValue(const QString& rawValue) {
    for (DropAction action : allCases()) {
        if (action.rawValue() == rawValue) return action;
    }
    return std::nullopt;
}

std::optional<DropAction> DropAction::from(int tag) {
    // The tag is checked before it becomes an index, so -1 or 9 gives none.
    if (tag < 0 || tag >= int(allCases().size())) return std::nullopt;
    return allCases()[size_t(tag)];
}

// Searches the built-in keys backwards: "m" with an empty modifier set is upper-cased and gives
// move, while "m" with command held, or with the set absent, gives none.
std::optional<DropAction> DropAction::defaultAction(const DropKeys& keys) {
    if (!keys.characters) {
        if (keys.modifiers == ModifierKeys::command) return ask;
        return std::nullopt;
    }
    if (!keys.modifiers || !keys.modifiers->isEmpty()) return std::nullopt;
    const QString letter = keys.characters->toUpper();
    for (DropAction action : allCases()) {
        // ask has no letter to compare; its binding was handled above.
        if (action != ask && action.defaultKey().characters == letter) return action;
    }
    return std::nullopt;
}

QString DropAction::rawValue() const { return QLatin1String(kCases[size_t(value_)].first); }

DropKeys DropAction::defaultKey() const {
    // Only ask has a null letter in the table, which selects the command-key binding.
    if (const char* letter = kCases[size_t(value_)].second) return DropKeys{QLatin1String(letter), std::nullopt};
    return DropKeys{std::nullopt, ModifierKeys::command};
}

void DropAction::execute(const std::vector<Path>& paths, Store<GlobalState>& store) const {
    using Commands = GlobalCommands<GlobalState>;
    switch (value_) {
    case info: store.perform(Commands::fileInfo(paths)); return;
    case list: store.perform(Commands::list(paths)); return;
    case rename: store.perform(Commands::rename(paths)); return;
    case move: store.perform(Commands::move(paths)); return;
    case copy: store.perform(Commands::copy(paths)); return;
    case group:
    case alias:
    case similar:
    case ask: LOG_WARNING("unsupported drop action: " + rawValue()); return;
    }
}

void DropAction::execute(const std::vector<Path>& paths) const { execute(paths, GlobalStore::shared()); }

}  // namespace tavrin
