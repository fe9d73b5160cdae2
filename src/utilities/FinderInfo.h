#pragma once

#include <QByteArray>

#include <cstdint>

// The 32-byte FinderInfo value, big-endian: type code (bytes 0-3), creator code (4-7), Finder
// flags (8-9) and extended flags (24-25). A missing value reads as 32 zero bytes; changing one
// field keeps every other byte as it was.
class FinderInfo {
public:
    static constexpr qsizetype size = 32;

    enum Flag : uint16_t {
        isAlias = 0x8000,
        isInvisible = 0x4000,
        hasBundle = 0x2000,
        nameLocked = 0x1000,
        isStationery = 0x0800,
        hasCustomIcon = 0x0400,
    };
    enum ExtendedFlag : uint16_t {
        extensionHidden = 0x0010,
    };

    // A shorter value is padded with zeros; bytes past the 32 are kept.
    explicit FinderInfo(QByteArray bytes = {});

    const QByteArray& bytes() const { return bytes_; }

    uint32_t typeCode() const { return read32(0); }
    uint32_t creatorCode() const { return read32(4); }
    uint16_t flags() const { return read16(8); }
    uint16_t extendedFlags() const { return read16(24); }

    bool has(Flag flag) const { return (flags() & flag) != 0; }
    bool has(ExtendedFlag flag) const { return (extendedFlags() & flag) != 0; }

    void setTypeCode(uint32_t code) { write32(0, code); }
    void setCreatorCode(uint32_t code) { write32(4, code); }
    void set(Flag flag, bool on) { write16(8, on ? flags() | flag : flags() & ~flag); }
    void set(ExtendedFlag flag, bool on) { write16(24, on ? extendedFlags() | flag : extendedFlags() & ~flag); }

    friend bool operator==(const FinderInfo&, const FinderInfo&) = default;

private:
    uint32_t read32(qsizetype at) const;
    uint16_t read16(qsizetype at) const;
    void write32(qsizetype at, uint32_t value);
    void write16(qsizetype at, unsigned value);

    QByteArray bytes_;
};
