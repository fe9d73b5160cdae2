#pragma once

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>

namespace tavrin::list {

class PathListItem;

// The icons of list rows, resolved when a row is shown and kept per kind of item (folder, or the
// type its name says), so that ten thousand text files cost one icon lookup. GUI thread only.
class ListRowIcons {
public:
    QIcon iconFor(const PathListItem& row);

private:
    QMimeDatabase types_;
    QHash<QString, QIcon> iconsByKind_;
};

}  // namespace tavrin::list
