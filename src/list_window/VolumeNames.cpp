#include "list_window/VolumeNames.h"

namespace tavrin::list {

QString VolumeNames::volumeOf(const Path& path, std::optional<uint64_t> device) {
    if (!device) return path.volume();
    const auto known = byDevice_.constFind(*device);
    if (known != byDevice_.constEnd()) return *known;
    const QString name = path.volume();
    byDevice_.insert(*device, name);
    return name;
}

}  // namespace tavrin::list
