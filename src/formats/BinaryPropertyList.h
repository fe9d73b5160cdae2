#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/PlistValue.h"

namespace tavrin {

// A bounded reader of the binary property-list format ("bplist00"). Every offset, count and
// reference is checked against the bytes, so malformed input gives none, never a read outside
// them; a whole value nests at most `PlistValue::maximumDepth` levels and expands to at most
// `maximumValues` values, so neither a reference cycle nor lists sharing lists can run away.
class BinaryPropertyList {
public:
    // None when the header or trailer is malformed.
    static std::optional<BinaryPropertyList> parse(const QByteArray& bytes);

    uint64_t topObject() const { return topObject_; }
    // The object as a text (ASCII, UTF-16 or UTF-8), or none when it is not one or malformed.
    std::optional<QString> text(uint64_t object) const;
    // The object references of a list, or none when it is not one or malformed.
    std::optional<std::vector<uint64_t>> list(uint64_t object) const;
    // The object with everything inside it, or none when any part of it is malformed, too deep or
    // too many.
    std::optional<PlistValue> value(uint64_t object) const;

    // Far more than the preferences and attributes we read hold (a few hundred).
    static constexpr size_t maximumValues = size_t(1) << 18;

private:
    explicit BinaryPropertyList(QByteArray bytes) : bytes_(std::move(bytes)) {}

    std::optional<uint64_t> readUnsigned(uint64_t at, unsigned width) const;
    std::optional<uint64_t> objectOffset(uint64_t object) const;
    // The marker's type nibble and, past the marker, the count and where the payload starts.
    struct Header {
        uint8_t type;
        uint64_t count;
        uint64_t payload;
    };
    std::optional<Header> header(uint64_t object) const;
    // Whether `length` bytes from `at` lie before the offset table, where objects end.
    bool holds(uint64_t at, uint64_t length) const;
    std::optional<PlistValue> value(uint64_t object, int depth, size_t& budget) const;
    std::optional<PlistValue::Integer> integer(uint64_t at, unsigned widthExponent) const;
    std::optional<std::vector<uint64_t>> references(uint64_t at, uint64_t count) const;

    QByteArray bytes_;
    unsigned offsetSize_ = 0;
    unsigned referenceSize_ = 0;
    uint64_t objectCount_ = 0;
    uint64_t topObject_ = 0;
    uint64_t offsetTable_ = 0;
};

}  // namespace tavrin
