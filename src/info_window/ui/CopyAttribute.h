#pragma once

#include "info_window/CopyableAttribute.h"
#include "info_window/InfoWindowState.h"
#include "store/StoreCommand.h"

namespace tavrin::info {

// The toolbar's copy-attribute menu: puts the text of one attribute of the shown item on the
// clipboard as plain text (`copyableText`), or leaves the clipboard as it is when there is no
// text. The text is read on the background queue (a folder's size walks its tree) and put on the
// clipboard on the main thread; when copies are asked for faster than they are read, the last one
// asked for is the one that stays.
struct CopyAttribute : StoreCommand<InfoWindowState> {
    CopyableAttribute attribute;
    explicit CopyAttribute(CopyableAttribute attribute) : attribute(attribute) {}

    void execute(const InfoWindowState& state, Store<InfoWindowState>& store) const override;
};

}  // namespace tavrin::info
