#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    // The volume's name followed at once by `folder`, the POSIX path of the folder holding the
    // item. Rows of one folder share the one text.
    QString locationOf(const Path& path, std::optional<uint64_t> device, std::string_view folder);

private:
    QHash<uint64_t, QString> byDevice_;
    struct Location {
        std::optional<uint64_t> device;
        std::string folder;
        QString text;
    };
    std::optional<Location> lastLocation_;
};

}  // namespace tavrin::list
