#pragma once

#include <QString>

namespace tavrin {

// A volume's name as Linux file managers show it: its label; without one, the last component of
// its mount point ("/mnt/disk" is "disk"); the root volume "File System". Never the mount point
// itself, which a location or HFS path would then show twice.
QString volumeName(const QString& label, const QString& mountPoint);

}  // namespace tavrin
