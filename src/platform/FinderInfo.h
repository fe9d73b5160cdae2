#pragma once

#include <QByteArray>

#include <cstdint>

// The 32-byte FinderInfo attribute, big-endian: type code at 0, creator code at 4, Finder flags
// at 8-9, extended flags at 24-25. A missing value, or one too short to be FinderInfo, reads as
// all zeros.
class FinderInfo {
public:
    enum Flag : uint16_t {
        customIcon = 0x0400,
        stationery = 0x0800,
        nameLocked = 0x1000,
        hasBundle = 0x2000,
        invisible = 0x4000,
        alias = 0x8000,
    };
    enum ExtendedFlag : uint16_t { hiddenExtension = 0x0010 };

    static constexpr int size = 32;

    FinderInfo() = default;
    explicit FinderInfo(const QByteArray& bytes) : bytes_(bytes.size() >= size ? bytes.left(size) : QByteArray()) {}

    // The value of the item at `path` (links followed), or the empty value when there is none.
    static FinderInfo read(const std::string& path);

    uint32_t typeCode() const { return word32(0); }
    uint32_t creatorCode() const { return word32(4); }
    uint16_t flags() const { return word16(8); }
    uint16_t extendedFlags() const { return word16(24); }
    bool hasFlag(Flag flag) const { return flags() & flag; }

    const QByteArray& bytes() const { return bytes_; }

private:
    uint8_t byte(int offset) const { return offset < bytes_.size() ? uint8_t(bytes_[offset]) : 0; }
    uint16_t word16(int offset) const { return uint16_t(byte(offset) << 8 | byte(offset + 1)); }
    uint32_t word32(int offset) const { return uint32_t(word16(offset)) << 16 | word16(offset + 2); }

    QByteArray bytes_;
};
