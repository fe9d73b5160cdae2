#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace tavrin {

// The `length` bytes of `data` from `offset`, or none when any of them lies outside `data`.
// Offsets and lengths come from untrusted bytes, so the check is done in 64-bit arithmetic.
inline std::optional<QByteArrayView> byteSlice(QByteArrayView data, int64_t offset, int64_t length) {
    if (offset < 0 || length < 0 || offset > int64_t(data.size()) || length > int64_t(data.size()) - offset)
        return std::nullopt;
    return data.sliced(qsizetype(offset), qsizetype(length));
}

}  // namespace tavrin
