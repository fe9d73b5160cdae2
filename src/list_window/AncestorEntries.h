#pragma once

#include <QString>

#include <vector>

#include "files/Path.h"

namespace tavrin::list {

// The entries of a list window's context menu for one item: the item itself, then each folder
// that holds it, nearest first, up to the root of the file system, which is titled with its
// volume's name ("Unknown" when it has none). An item on another volume goes up through that
// volume's mount folder to the root.
struct AncestorEntry {
    Path path;
    QString title;
};

std::vector<AncestorEntry> ancestorEntries(const Path& item);

}  // namespace tavrin::list
