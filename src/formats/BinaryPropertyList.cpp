/*
 * Reads a binary property list on demand: parse checks the trailer and keeps its numbers, and
 * objects are decoded only when asked for by index. An index goes through objectOffset to a marker
 * byte, whose high four bits give the type and low four a count or width; header resolves longer
 * counts. text and list decode a single object, while value recurses through containers, sharing
 * one budget across the whole tree. Payloads must end before the offset table, which the readers
 * check with holds or an equivalent comparison.
 */
#include "formats/BinaryPropertyList.h"

#include <bit>
#include <cstring>
#include <utility>

namespace tavrin {

namespace {
constexpr uint64_t kHeaderSize = 8;
constexpr uint64_t kTrailerSize = 32;
}  // namespace

std::optional<BinaryPropertyList> BinaryPropertyList::parse(const QByteArray& bytes) {
    // The size test comes first so that subtracting the trailer size below cannot wrap. The prefix
    // leaves out the last version character, so "bplist00" and "bplist01" both pass.
    if (uint64_t(bytes.size()) < kHeaderSize + kTrailerSize || !bytes.startsWith("bplist0")) return std::nullopt;
    BinaryPropertyList list(bytes);
    const uint64_t trailer = uint64_t(bytes.size()) - kTrailerSize;
    list.offsetSize_ = uint8_t(bytes[qsizetype(trailer + 6)]);
    list.referenceSize_ = uint8_t(bytes[qsizetype(trailer + 7)]);
    // A width of 0 would divide by zero here and in references, and more than 8 bytes do not fit
    // the 64-bit result.
    if (list.offsetSize_ < 1 || list.offsetSize_ > 8 || list.referenceSize_ < 1 || list.referenceSize_ > 8)
        return std::nullopt;
    const auto count = list.readUnsigned(trailer + 8, 8);
    const auto top = list.readUnsigned(trailer + 16, 8);
    const auto table = list.readUnsigned(trailer + 24, 8);
    // Requiring top < count also refuses a file with no objects. The table must start at or before
    // the trailer for the subtraction below to hold.
    if (!count || !top || !table || *top >= *count || *table < kHeaderSize || *table > trailer) return std::nullopt;
    // Dividing avoids the overflow that count * offsetSize_ could hit. With 18 bytes between table
    // and trailer and 2-byte offsets, at most 9 objects are accepted.
    if (*count > (trailer - *table) / list.offsetSize_) return std::nullopt;
    list.objectCount_ = *count;
    list.topObject_ = *top;
    list.offsetTable_ = *table;
    return list;
}

// Big-endian: the bytes 01 02 03 give 0x010203. This checks against the whole file, not the offset
// table, so callers reading payloads check that limit themselves.
std::optional<uint64_t> BinaryPropertyList::readUnsigned(uint64_t at, unsigned width) const {
    if (width > 8 || at > uint64_t(bytes_.size()) || width > uint64_t(bytes_.size()) - at) return std::nullopt;
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value = value << 8 | uint8_t(bytes_[qsizetype(at + i)]);
    return value;
}

// The result lies between the file header and the offset table, so the marker byte can be read
// without a further check. The multiplication cannot overflow, because parse has bounded the
// object count.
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
    // For example 5F 10 14: type 5, then a one-byte integer holding 20, so the count is 20 and the
    // payload starts 3 bytes after the marker. The count is not compared with the bytes present;
    // each caller does that.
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
    // A long count may be read from beyond the table's start, putting the payload past it; the
    // subtraction would then wrap, so nothing counts as available.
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
        // The count is in 16-bit units, not bytes: 10 available bytes hold at most 5.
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
    // Only type 0xA passes here; a set (0xC) is refused, although value reads it as a list.
    if (!found || found->type != 0xA) return std::nullopt;
    return references(found->payload, found->count);
}

bool BinaryPropertyList::holds(uint64_t at, uint64_t length) const {
    // The first comparison keeps the subtraction from wrapping, and at + length is never formed,
    // so a huge length cannot overflow.
    return at <= offsetTable_ && length <= offsetTable_ - at;
}

std::optional<std::vector<uint64_t>> BinaryPropertyList::references(uint64_t at, uint64_t count) const {
    // The bound also limits the reserve below to what the file can really hold, and guarantees
    // that each readUnsigned succeeds.
    if (!holds(at, 0) || count > (offsetTable_ - at) / referenceSize_) return std::nullopt;
    std::vector<uint64_t> result;
    result.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) result.push_back(*readUnsigned(at + i * referenceSize_, referenceSize_));
    return result;
}

std::optional<PlistValue::Integer> BinaryPropertyList::integer(uint64_t at, unsigned widthExponent) const {
    // 1, 2 and 4 bytes are unsigned, 8 bytes signed; 16 bytes hold values past 2^63 - 1 (or a
    // sign-extended negative one), anything wider does not fit.
    if (widthExponent > 4 || !holds(at, 1u << widthExponent)) return std::nullopt;
    // A single byte FF is therefore 255, while eight bytes FF are -1: the bits stay in two's
    // complement and the second field marks them negative.
    if (widthExponent < 3) return PlistValue::Integer{*readUnsigned(at, 1u << widthExponent), false};
    if (widthExponent == 3) {
        const uint64_t bits = *readUnsigned(at, 8);
        return PlistValue::Integer{bits, (bits >> 63) != 0};
    }
    const uint64_t high = *readUnsigned(at, 8);
    const uint64_t low = *readUnsigned(at + 8, 8);
    if (high == 0) return PlistValue::Integer{low, false};
    if (high == ~uint64_t(0) && (low >> 63) != 0) return PlistValue::Integer{low, true};
    return std::nullopt;
}

std::optional<PlistValue> BinaryPropertyList::value(uint64_t object) const {
    size_t budget = maximumValues;
    return value(object, 0, budget);
}

std::optional<PlistValue> BinaryPropertyList::value(uint64_t object, int depth, size_t& budget) const {
    // The budget is passed by reference, so an object referred to from ten lists is charged ten
    // times.
    if (budget == 0) return std::nullopt;
    --budget;
    const auto offset = objectOffset(object);
    if (!offset) return std::nullopt;
    const uint8_t marker = uint8_t(bytes_[qsizetype(*offset)]);
    const uint64_t at = *offset + 1;
    const unsigned nibble = marker & 0x0F;
    switch (marker >> 4) {
    case 0x0:
        // Any other marker of this type, null (0x00) included, gives none and so fails the whole
        // value around it.
        if (marker == 0x08) return PlistValue(false);
        if (marker == 0x09) return PlistValue(true);
        return std::nullopt;
    case 0x1: {
        const auto number = integer(at, nibble);
        if (!number) return std::nullopt;
        return PlistValue(*number);
    }
    case 0x2:
        // The low bits are an exponent: 2 means 4 bytes, 3 means 8. readUnsigned has already put
        // the bytes in order, so the bits can be reinterpreted directly.
        if (nibble == 2 && holds(at, 4)) return PlistValue(double(std::bit_cast<float>(uint32_t(*readUnsigned(at, 4)))));
        if (nibble == 3 && holds(at, 8)) return PlistValue(std::bit_cast<double>(*readUnsigned(at, 8)));
        return std::nullopt;
    case 0x3:
        if (marker != 0x33 || !holds(at, 8)) return std::nullopt;
        return PlistValue(PlistValue::Date{std::bit_cast<double>(*readUnsigned(at, 8))});
    case 0x4: {
        const auto found = header(object);
        if (!found || !holds(found->payload, found->count)) return std::nullopt;
        return PlistValue(QByteArray(bytes_.constData() + found->payload, qsizetype(found->count)));
    }
    case 0x5:
    case 0x6:
    case 0x7: {
        auto found = text(object);
        if (!found) return std::nullopt;
        return PlistValue(std::move(*found));
    }
    case 0x8:
        // The low bits hold the width less one: 0x80 is followed by 1 byte, 0x87 by 8.
        if (nibble >= 8 || !holds(at, nibble + 1)) return std::nullopt;
        return PlistValue(PlistValue::Uid{*readUnsigned(at, nibble + 1)});
    case 0xA:
    case 0xC: {  // a set is read as a list
        // Only containers are refused at the limit; a plain value may still sit at that depth.
        if (depth >= PlistValue::maximumDepth) return std::nullopt;
        const auto found = header(object);
        const auto children = found ? references(found->payload, found->count) : std::nullopt;
        if (!children) return std::nullopt;
        PlistValue::Array items;
        items.reserve(children->size());
        for (uint64_t child : *children) {
            auto item = value(child, depth + 1, budget);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PlistValue(std::move(items));
    }
    case 0xD: {
        if (depth >= PlistValue::maximumDepth) return std::nullopt;
        const auto found = header(object);
        // Keeps 2 * count from wrapping to a small number that would pass the check in references.
        if (!found || found->count > (uint64_t(1) << 62)) return std::nullopt;
        const auto children = references(found->payload, 2 * found->count);
        if (!children) return std::nullopt;
        PlistValue::Dictionary entries;
        entries.reserve(size_t(found->count));
        for (size_t i = 0; i < size_t(found->count); ++i) {
            // Keys are read by text, which does not touch the budget, so they are charged here. A
            // key that is not a text fails the whole dictionary.
            if (budget == 0) return std::nullopt;
            --budget;
            auto key = text((*children)[i]);
            if (!key) return std::nullopt;
            // All key references come first, then all values: with 3 entries, key 1 is at index 1
            // and its value at index 4.
            auto item = value((*children)[size_t(found->count) + i], depth + 1, budget);
            if (!item) return std::nullopt;
            entries.emplace_back(std::move(*key), std::move(*item));
        }
        return PlistValue(std::move(entries));
    }
    default:
        return std::nullopt;
    }
}

}  // namespace tavrin
