#pragma once

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/Path.h"
#include "platform/HeldItem.h"
#include "platform/ParentFolder.h"

namespace tavrin::list {

// What a list row shows of its item, read when the row is built: the dates of the item's basic
// view, whether it is a folder (a final link followed), the size of its basic view and its device.
struct ListRowFacts {
    // False when the item has no basic view (it is missing, or a link to nothing).
    bool datesRead = false;
    std::optional<QDateTime> creationDate;
    std::optional<QDateTime> lastModifiedDate;
    bool isFolder = false;
    // Whether the item itself is a symbolic link (to a folder or anything else).
    bool isLink = false;
    // The device and inode of the folder a folder row shows (a link followed), which tells an
    // expansion that the folder is already open above it.
    std::optional<std::pair<uint64_t, uint64_t>> folder;
    // -1 for anything but a regular file and when there is no view.
    int64_t byteCount = -1;
    std::optional<uint64_t> device;
    // The item and the folder it was found in, as read (a final link not followed), for the row to
    // hold: what the window later does to the row's item goes to that item only.
    std::optional<ItemIdentity> identity;

    // Its basic view through the item's own file system; the folder test of the default one.
    static ListRowFacts fromViews(const Path& path);
    // For an item on the application's file system, at `posixPath`: the same facts from one status
    // reading (two for a link) and the resource fork's length, where the views take five system
    // calls and a type lookup. Rows are built by the ten thousand, so both reads go by the item's
    // name in its folder, held open in `folder` for the rows that follow.
    static ListRowFacts fromStatus(std::string_view posixPath, ParentFolder& folder);
};

}  // namespace tavrin::list
