#include "formats/BinaryPropertyList.h"

#include <utility>

namespace tavrin {

namespace {
constexpr uint64_t kHeaderSize = 8;
constexpr uint64_t kTrailerSize = 32;
}  // namespace

std::optional<BinaryPropertyList> BinaryPropertyList::parse(const QByteArray& bytes) {
    if (uint64_t(bytes.size()) < kHeaderSize + kTrailerSize || !bytes.startsWith("bplist0")) return std::nullopt;
    BinaryPropertyList list(bytes);
    const uint64_t trailer = uint64_t(bytes.size()) - kTrailerSize;
    list.offsetSize_ = uint8_t(bytes[qsizetype(trailer + 6)]);
    list.referenceSize_ = uint8_t(bytes[qsizetype(trailer + 7)]);
    if (list.offsetSize_ < 1 || list.offsetSize_ > 8 || list.referenceSize_ < 1 || list.referenceSize_ > 8)
        return std::nullopt;
    const auto count = list.readUnsigned(trailer + 8, 8);
    const auto top = list.readUnsigned(trailer + 16, 8);
    const auto table = list.readUnsigned(trailer + 24, 8);
    if (!count || !top || !table || *top >= *count || *table < kHeaderSize || *table > trailer) return std::nullopt;
    if (*count > (trailer - *table) / list.offsetSize_) return std::nullopt;
    list.objectCount_ = *count;
    list.topObject_ = *top;
    list.offsetTable_ = *table;
    return list;
}

std::optional<uint64_t> BinaryPropertyList::readUnsigned(uint64_t at, unsigned width) const {
    if (width > 8 || at > uint64_t(bytes_.size()) || width > uint64_t(bytes_.size()) - at) return std::nullopt;
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value = value << 8 | uint8_t(bytes_[qsizetype(at + i)]);
    return value;
}

std::optional<uint64_t> BinaryPropertyList::objectOffset(uint64_t object) const {
    if (object >= objectCount_) return std::nullopt;
    const auto offset = readUnsigned(offsetTable_ + object * offsetSize_, offsetSize_);
    if (!offset || *offset < kHeaderSize || *offset >= offsetTable_) return std::nullopt;
    return offset;
}

std::optional<BinaryPropertyList::Header> BinaryPropertyList::header(uint64_t object) const {
    const auto offset = objectOffset(object);
    if (!offset) return std::nullopt;
    const uint8_t marker = uint8_t(bytes_[qsizetype(*offset)]);
    Header result{uint8_t(marker >> 4), uint64_t(marker & 0x0F), *offset + 1};
    if (result.count == 0x0F) {
        // A longer count follows as an integer object: 0x1n and 2^n big-endian bytes.
        const auto intMarker = readUnsigned(result.payload, 1);
        if (!intMarker || (*intMarker >> 4) != 0x1 || (*intMarker & 0x0F) > 3) return std::nullopt;
        const unsigned width = 1u << (*intMarker & 0x0F);
        const auto count = readUnsigned(result.payload + 1, width);
        if (!count) return std::nullopt;
        result.count = *count;
        result.payload += 1 + width;
    }
    return result;
}

std::optional<QString> BinaryPropertyList::text(uint64_t object) const {
    const auto found = header(object);
    if (!found) return std::nullopt;
    const uint64_t available = offsetTable_ > found->payload ? offsetTable_ - found->payload : 0;
    const char* start = bytes_.constData() + found->payload;
    switch (found->type) {
        case 0x5:  // ASCII
            if (found->count > available) return std::nullopt;
            return QString::fromLatin1(start, qsizetype(found->count));
        case 0x7:  // UTF-8
            if (found->count > available) return std::nullopt;
            return QString::fromUtf8(start, qsizetype(found->count));
        case 0x6: {  // UTF-16, big-endian
            if (found->count > available / 2) return std::nullopt;
            QString text(qsizetype(found->count), Qt::Uninitialized);
            for (uint64_t i = 0; i < found->count; ++i)
                text[qsizetype(i)] = QChar(char16_t(uint8_t(start[2 * i]) << 8 | uint8_t(start[2 * i + 1])));
            return text;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::vector<uint64_t>> BinaryPropertyList::list(uint64_t object) const {
    const auto found = header(object);
    if (!found || found->type != 0xA) return std::nullopt;
    const uint64_t available = offsetTable_ > found->payload ? offsetTable_ - found->payload : 0;
    if (found->count > available / referenceSize_) return std::nullopt;
    std::vector<uint64_t> references;
    references.reserve(size_t(found->count));
    for (uint64_t i = 0; i < found->count; ++i)
        references.push_back(*readUnsigned(found->payload + i * referenceSize_, referenceSize_));
    return references;
}

}  // namespace tavrin
