#pragma once

#include <QByteArray>

#include <cstdint>

namespace tavrin {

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
    enum ExtendedFlag : uint16_t {
        hiddenExtension = 0x0010
    };

    static constexpr int size = 32;

    FinderInfo() = default;
    explicit FinderInfo(const QByteArray& bytes) : bytes_(bytes.size() >= size ? bytes.left(size) : QByteArray()) {}

    uint32_t typeCode() const { return word32(0); }
    uint32_t creatorCode() const { return word32(4); }
    uint16_t flags() const { return word16(8); }
    uint16_t extendedFlags() const { return word16(24); }
    bool hasFlag(Flag flag) const { return flags() & flag; }

    const QByteArray& bytes() const { return bytes_; }

    // Each keeps every other byte; the empty value becomes 32 zero bytes first.
    void setTypeCode(uint32_t code) { setWord32(0, code); }
    void setCreatorCode(uint32_t code) { setWord32(4, code); }
    void setFlag(Flag flag, bool on) { setWord16(8, on ? flags() | flag : flags() & ~flag); }
    void setExtendedFlag(ExtendedFlag flag, bool on) {
        setWord16(24, on ? extendedFlags() | flag : extendedFlags() & ~flag);
    }

private:
    void setWord16(int offset, unsigned value) {
        if (bytes_.size() < size) bytes_ = QByteArray(size, '\0');
        bytes_[offset] = char((value >> 8) & 0xFF);
        bytes_[offset + 1] = char(value & 0xFF);
    }
    void setWord32(int offset, uint32_t value) {
        setWord16(offset, value >> 16);
        setWord16(offset + 2, value & 0xFFFF);
    }

    uint8_t byte(int offset) const { return offset < bytes_.size() ? uint8_t(bytes_[offset]) : 0; }
    uint16_t word16(int offset) const { return uint16_t(byte(offset) << 8 | byte(offset + 1)); }
    uint32_t word32(int offset) const { return uint32_t(word16(offset)) << 16 | word16(offset + 2); }

    QByteArray bytes_;
};

}  // namespace tavrin
