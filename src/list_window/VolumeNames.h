#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

#include "files/Path.h"

namespace tavrin::list {

// The volume names of the items of one batch of rows (one hand-off of items, one folder's
// entries), asked of the file system once per device rather than once per row: the volume of an
// item is a walk of the mount table. Items on one device are on one volume.
class VolumeNames {
public:
    // `device` is the device of the item (its link followed) on the application's file system;
    // without one the file system is asked.
    QString volumeOf(const Path& path, std::optional<uint64_t> device);

private:
    QHash<uint64_t, QString> byDevice_;
};

}  // namespace tavrin::list
