#pragma once

#include <QString>

#include "files/Path.h"

namespace tavrin::list {

// What the list commands that rename items need of names (a name's text: rename::nameAsText).
namespace ItemNames {

// The item `name` would become inside `folder`, on the folder's file system; a folder keeps the
// "/" its URL ends with.
Path renamed(const Path& item, const Path& folder, const QString& name);

// The name split into its base and its extension: the text after the last dot, unless that dot
// starts the name (".profile") or ends it ("notes."); empty when there is none.
struct Parts {
    QString base;
    QString extension;
};
Parts split(const QString& name);

}  // namespace ItemNames

}  // namespace tavrin::list
