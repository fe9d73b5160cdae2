#include "info_window/TimestampType.h"

namespace tavrin::info {

std::optional<TimestampType> timestampTypeFromRaw(int raw) {
    if (raw < int(TimestampType::Creation) || raw > int(TimestampType::LastBackup)) return std::nullopt;
    return static_cast<TimestampType>(raw);
}

int rawValue(TimestampType type) { return static_cast<int>(type); }

}  // namespace tavrin::info
