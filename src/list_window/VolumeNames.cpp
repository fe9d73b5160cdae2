/*
 * Caches volume names by device, and the last location text, so that neighbouring rows of one
 * folder need no new lookup or string.
 */
#include "list_window/VolumeNames.h"

namespace tavrin::list {

QString VolumeNames::volumeOf(const Path& path, std::optional<uint64_t> device) {
    if (!device) return path.volume();
    const auto known = byDevice_.constFind(*device);
    if (known != byDevice_.constEnd()) return *known;
    QString name = path.volume();
    byDevice_.insert(*device, name);
    return name;
}

QString VolumeNames::locationOf(const Path& path, std::optional<uint64_t> device, std::string_view folder) {
    // Without a device the file system is asked each time, as volumeOf does.
    if (device && lastLocation_ && lastLocation_->device == device && lastLocation_->folder == folder)
        return lastLocation_->text;
    QString text = volumeOf(path, device) + QString::fromUtf8(folder.data(), qsizetype(folder.size()));
    // Only one location is kept: items alternating between two folders rebuild the text each time,
    // though the volume name still comes from the per-device cache.
    if (device) lastLocation_ = Location{device, std::string(folder), text};
    return text;
}

}  // namespace tavrin::list
