/*
 * Checks the length, then reads the leading bytes without needing them aligned; later bytes are
 * ignored.
 */
#include "formats/ByteIntegers.h"

#include <QtEndian>

namespace tavrin {

namespace ByteIntegers {

std::optional<int16_t> int16(QByteArrayView data, bool useBigEndian) {
    if (data.size() < 2) return std::nullopt;
    // The bytes 01 02 give 258 big-endian, but 513 in the order of a little-endian host.
    return useBigEndian ? qFromBigEndian<int16_t>(data.data()) : qFromUnaligned<int16_t>(data.data());
}

std::optional<int32_t> int32(QByteArrayView data, bool useBigEndian) {
    if (data.size() < 4) return std::nullopt;
    return useBigEndian ? qFromBigEndian<int32_t>(data.data()) : qFromUnaligned<int32_t>(data.data());
}

}  // namespace ByteIntegers

}  // namespace tavrin
