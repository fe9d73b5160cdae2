#pragma once

#include <QString>

#include "files/Path.h"
#include "list_window/ListWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Renames one item in its folder to the name typed into its cell. A name left as it was changes
// nothing; a new name must pass the one name check and never replaces another item. The move runs
// on the background queue; on success the row is replaced (`ItemsRenamed`), on failure the error
// is logged, the alert "Name change failed" is shown and the row stays.
struct SimpleRename : StoreCommand<ListWindowState> {
    Path item;
    QString newName;
    SimpleRename(Path item, QString newName) : item(std::move(item)), newName(std::move(newName)) {}

    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

}  // namespace tavrin::list
