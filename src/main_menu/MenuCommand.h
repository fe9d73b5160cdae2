#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "app/GlobalCommands.h"
#include "app/GlobalState.h"
#include "store/StoreCommand.h"
#include "files/Path.h"

namespace tavrin {

// The main menu's command on the global store, translated into an application-wide command. An
// absent list and an empty one stay distinct: an empty list opens an empty list window.
class MenuCommand : public StoreCommand<GlobalState> {
public:
    struct List {
        std::optional<std::vector<Path>> items;
    };
    struct FileInfo {};
    struct FinderInfo {};
    struct Preferences {};
    using Value = std::variant<List, FileInfo, FinderInfo, Preferences>;

    static MenuCommand list(std::optional<std::vector<Path>> items = std::nullopt) { return MenuCommand(List{std::move(items)}); }
    static MenuCommand fileInfo() { return MenuCommand(FileInfo{}); }
    static MenuCommand finderInfo() { return MenuCommand(FinderInfo{}); }
    static MenuCommand preferences() { return MenuCommand(Preferences{}); }

    const Value& value() const { return value_; }

    // The application-wide command this one performs.
    GlobalCommands<GlobalState> globalCommand() const;

    void execute(const GlobalState& state, Store<GlobalState>& store) const override;

private:
    explicit MenuCommand(Value value) : value_(std::move(value)) {}

    Value value_;
};

}  // namespace tavrin
