#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace tavrin {

// Signed integers from the first two or four bytes of a byte string, big-endian or in host order;
// none when the bytes are too few.
namespace ByteIntegers {

std::optional<int16_t> int16(QByteArrayView data, bool useBigEndian);
std::optional<int32_t> int32(QByteArrayView data, bool useBigEndian);

}  // namespace ByteIntegers

}  // namespace tavrin
