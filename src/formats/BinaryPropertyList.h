#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavrin {

// A bounded reader of the binary property-list format ("bplist00") for the values attributes
// hold: texts and lists. Every offset, count and reference is checked against the bytes, so
// malformed input gives none, never a read outside them.
class BinaryPropertyList {
public:
    // None when the header or trailer is malformed.
    static std::optional<BinaryPropertyList> parse(const QByteArray& bytes);

    uint64_t topObject() const { return topObject_; }
    // The object as a text (ASCII, UTF-16 or UTF-8), or none when it is not one or malformed.
    std::optional<QString> text(uint64_t object) const;
    // The object references of a list, or none when it is not one or malformed.
    std::optional<std::vector<uint64_t>> list(uint64_t object) const;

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

    QByteArray bytes_;
    unsigned offsetSize_ = 0;
    unsigned referenceSize_ = 0;
    uint64_t objectCount_ = 0;
    uint64_t topObject_ = 0;
    uint64_t offsetTable_ = 0;
};

}  // namespace tavrin
