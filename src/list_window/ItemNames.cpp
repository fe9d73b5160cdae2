/*
 * Splits names at the last dot and leaves renaming to the rename module.
 */
#include "list_window/ItemNames.h"

#include "rename/RenameByRule.h"

namespace tavrin::list {

namespace ItemNames {

Path renamed(const Path& item, const Path& folder, const QString& name) {
    return rename::renamedInFolder(item, folder, name);
}

Parts split(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // -1 (no dot) and 0 both give an empty extension; "a.tar.gz" has its last dot at 5, giving
    // "a.tar" and "gz".
    if (dot <= 0 || dot == name.size() - 1) return {name, QString()};
    return {name.left(dot), name.mid(dot + 1)};
}

}  // namespace ItemNames

}  // namespace tavrin::list
