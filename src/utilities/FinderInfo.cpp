/*
 * Pads short values and converts fields between big-endian and host order.
 */
#include "utilities/FinderInfo.h"

#include <QtEndian>

FinderInfo::FinderInfo(QByteArray bytes) : bytes_(std::move(bytes)) {
    // A 10-byte value gains 22 zeros, so the header's highest field, bytes 24-25, can be read
    // without a length check.
    if (bytes_.size() < size) bytes_.append(QByteArray(size - bytes_.size(), '\0'));
}

uint32_t FinderInfo::read32(qsizetype at) const { return qFromBigEndian<uint32_t>(bytes_.constData() + at); }

uint16_t FinderInfo::read16(qsizetype at) const { return qFromBigEndian<uint16_t>(bytes_.constData() + at); }

void FinderInfo::write32(qsizetype at, uint32_t value) { qToBigEndian(value, bytes_.data() + at); }

void FinderInfo::write16(qsizetype at, unsigned value) { qToBigEndian(uint16_t(value), bytes_.data() + at); }
