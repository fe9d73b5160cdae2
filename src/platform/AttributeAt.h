#pragma once

#include <sys/types.h>

#include <cstddef>

namespace tavrin {

// Reads the extended attribute `attribute` of the entry `name` in the open folder `folder`,
// without following a final link and without building the entry's path, so that a walk reads
// attributes at any depth and of the very folder it listed. As lgetxattr: the value's length
// (with `size` 0, the length alone), or -1 with errno. getxattrat (Linux 6.13) reads relative to
// the folder; before it, the entry is reached through the folder's /proc path. `folder` may be
// AT_FDCWD, `name` then a path.
ssize_t getAttributeAt(int folder, const char* name, const char* attribute, void* value, size_t size);

// Whether the entry `name` in `folder` may have the attribute `attribute`: false only when the
// list of its attribute names was read and lacks it. Listing costs about two thirds of a read by
// name (listxattrat, Linux 6.13; before it, or when the list does not fit, the answer is true),
// so a walk that reads one attribute of entry after entry, most of which have none, lists first.
bool mayHaveAttributeAt(int folder, const char* name, const char* attribute);

// As mayHaveAttributeAt, of an item open as `item`: by its descriptor, about half of a read by
// name.
bool mayHaveAttribute(int item, const char* attribute);

}  // namespace tavrin
