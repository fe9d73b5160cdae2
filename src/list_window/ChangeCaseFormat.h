#pragma once

#include "list_window/ListWindowState.h"
#include "rename/CaseFormat.h"
#include "store/StoreCommand.h"

namespace tavrin::list {

// Changes the case of the selected items' base names in the user's locale, keeping each
// extension as it is ("Photo.JPG" lower-cased is "photo.JPG"). Items move in the background, one
// by one, never over another item; one that cannot move is logged and keeps its row. The
// file-system root is left out. Ends in `ItemsRenamed` with the items that moved.
struct ChangeCaseFormat : StoreCommand<ListWindowState> {
    rename::CaseFormat caseFormat;
    explicit ChangeCaseFormat(rename::CaseFormat caseFormat) : caseFormat(caseFormat) {}

    void execute(const ListWindowState& state, Store<ListWindowState>& store) const override;
};

}  // namespace tavrin::list
