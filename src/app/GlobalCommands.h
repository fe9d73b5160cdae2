#pragma once

#include <type_traits>
#include <typeinfo>

#include "app/GlobalCommandRunner.h"
#include "app/SelectableFileState.h"
#include "platform/TypeName.h"
#include "store/Store.h"
#include "store/StoreCommand.h"

namespace tavrin {

// The application-wide commands, performed on any store: on a window's store they act on its
// selection when given no items; on the global store they fall back to an open panel, an empty
// list window, or nothing.
template <typename S>
class GlobalCommands : public StoreCommand<S> {
public:
    using Items = GlobalCommandCase::Items;

    static GlobalCommands fileInfo(Items items = std::nullopt) { return {GlobalCommandCase::FileInfo{std::move(items)}}; }
    static GlobalCommands finderInfo(Items items = std::nullopt) { return {GlobalCommandCase::FinderInfo{std::move(items)}}; }
    static GlobalCommands open(Items items = std::nullopt, std::optional<QString> application = std::nullopt) {
        return {GlobalCommandCase::Open{std::move(items), std::move(application)}};
    }
    static GlobalCommands list(Items items = std::nullopt) { return {GlobalCommandCase::List{std::move(items)}}; }
    static GlobalCommands copy(Items items = std::nullopt) { return {GlobalCommandCase::Copy{std::move(items)}}; }
    static GlobalCommands move(Items items = std::nullopt) { return {GlobalCommandCase::Move{std::move(items)}}; }
    static GlobalCommands rename(std::vector<Path> items) { return {GlobalCommandCase::Rename{std::move(items)}}; }
    static GlobalCommands reveal(Items items = std::nullopt) { return {GlobalCommandCase::Reveal{std::move(items)}}; }
    static GlobalCommands trash(Items items = std::nullopt) { return {GlobalCommandCase::Trash{std::move(items)}}; }
    static GlobalCommands showSearch() { return {GlobalCommandCase::ShowSearch{}}; }
    static GlobalCommands showPreferences() { return {GlobalCommandCase::ShowPreferences{}}; }

    const GlobalCommandCase::Value& value() const { return value_; }

    void execute(const S& state, Store<S>& store) const override {
        CommandContext context;
        if constexpr (std::is_base_of_v<SelectableFileState, S>) {
            context.selection = static_cast<const SelectableFileState&>(state).selectedItems();
        }
        context.stateDescription = [state] { return describe(state); };
        // Copies, moves and trashing finish on the background queue, possibly after the window
        // that asked has closed: their events reach its store only while it exists.
        context.dispatch = [store = store.weak()](StoreEventPtr event) { store.dispatch(std::move(event)); };
        GlobalCommandRunner::run(value_, context);
    }

private:
    GlobalCommands(GlobalCommandCase::Value value) : value_(std::move(value)) {}

    static QString describe(const S& state) {
        if constexpr (requires { { state.description() } -> std::convertible_to<QString>; }) {
            return state.description();
        } else {
            return TypeName::unqualified(typeid(S));
        }
    }

    GlobalCommandCase::Value value_;
};

}  // namespace tavrin
