#pragma once

#include <QString>

#include <string>

#include "files/Path.h"

namespace tavrin::info {

// The classic Mac form of a path: the volume's name, then the item's components below the
// volume's mount point, joined by ":" ("Disk:Users:x:file.txt"). A ":" inside a name is shown as
// "/", as Macs do, so that it cannot be read as a separator.
namespace HfsPath {

// The components of `posixPath` below `mountPoint` (all of them when the path is not below it),
// after `volumeName`. The mount point itself gives the volume name alone.
QString join(const QString& volumeName, const std::string& mountPoint, const std::string& posixPath);

// The HFS path of `item` on its volume: the folders above it resolved (links and "..") and the
// mount point of the volume it is on, so that an item on a disk mounted at /media/u/Disk is
// "Disk:…" rather than "Disk:media:u:Disk:…". An item that cannot be found is taken as it is
// named, below "/".
QString of(const Path& item);

}  // namespace HfsPath

}  // namespace tavrin::info
