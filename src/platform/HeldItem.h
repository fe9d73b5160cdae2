#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "platform/FileDescriptor.h"

namespace tavrin {

// What a window read of an item: the item itself (a final link not followed) and the folder it
// was found in, each by device and inode. Names and paths can be swapped for links by whoever may
// write a folder above; these cannot.
struct ItemIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t folderDevice = 0;
    uint64_t folderInode = 0;

    friend bool operator==(const ItemIdentity&, const ItemIdentity&) = default;
};

// Acting on the item that was read, never on what its path leads to now.
namespace HeldItem {

// The identity of the item at `path` now; none when it or its folder cannot be reached, or the
// path has no folder ("/").
std::optional<ItemIdentity> read(const std::string& path);

// The folder `path` names now, opened (O_PATH) once it has been checked to be the folder read,
// holding under the path's last component the item read; `name` is set to that component. An
// empty descriptor with `error` set otherwise: `movedOrReplaced()` when either is another item
// now (a folder above swapped for a link, the item renamed, replaced or gone), else the error of
// the call that failed.
FileDescriptor openFolder(const std::string& path, const ItemIdentity& identity, std::string& name,
                          std::error_code& error);

// The error of an item refused because its path now leads elsewhere.
std::error_code movedOrReplaced();

// The text that refuses the item named `name`: "“report.txt” has been moved or replaced since it
// was shown".
QString refusal(const QString& name);
// Tells the user in an alert, queued to the main thread, that the item named `name` was refused.
void alertRefusal(const QString& name);

}  // namespace HeldItem

}  // namespace tavrin
