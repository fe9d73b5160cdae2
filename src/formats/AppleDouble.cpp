/*
 * Turns AppleDouble bytes into an object that can be queried and edited by attribute name, and
 * back into bytes. entryTable checks the header and entry table first; decode and
 * withFinderInfoInPlace both start from it. decode then copies each entry into a member. value,
 * setValue, removeValue and names route two reserved names to finderInfo_ and resourceFork_ and
 * the rest to attributes_. encode ignores the layout that was read and computes the offsets anew,
 * whereas withFinderInfoInPlace patches a copy and leaves the layout alone.
 */
#include "formats/AppleDouble.h"

#include "formats/ByteSlice.h"

#include <QtEndian>

#include <algorithm>
#include <set>
#include <utility>

namespace tavrin {

namespace {

constexpr const char* finderInfoName = "com.apple.FinderInfo";
constexpr const char* resourceForkName = "com.apple.ResourceFork";
constexpr uint32_t attributesMagic = 0x41545452;  // "ATTR"
// Magic (4), version (4), filler (16) and entry count (2) make 26 bytes.
constexpr qsizetype headerSize = 26;
constexpr qsizetype entrySize = 12;
// A Mac writes two entries and other writers a dozen; more is no file worth reading.
constexpr int64_t maximumEntries = 1024;
// Counted from the "ATTR" magic: end of the attribute data at 8, start of the values at 12, their
// total length at 16, reserved bytes from 20 and the attribute count at 34. The attribute records
// follow at 36.
constexpr qsizetype attributesHeaderSize = 36;
constexpr qsizetype attributeEntryFixedSize = 11;   // offset, length, flags, name length
constexpr qsizetype attributesReservedOffset = 20;  // reserved words and flags, within the header
constexpr qsizetype attributesReservedSize = 14;
constexpr char placeholderText[] = "This resource fork intentionally left blank";

// Rounds up to a multiple of 4: 82 becomes 84, and 84 stays 84.
constexpr int64_t alignedTo4(int64_t offset) { return (offset + 3) & ~int64_t(3); }

// Neither reader checks bounds, so the caller must first have shown that the 4 or 2 bytes from
// `at` exist.
uint32_t word32(QByteArrayView data, qsizetype at) { return qFromBigEndian<uint32_t>(data.data() + at); }
uint16_t word16(QByteArrayView data, qsizetype at) { return qFromBigEndian<uint16_t>(data.data() + at); }

void putWord32(QByteArray& data, qsizetype at, uint32_t value) { qToBigEndian(value, data.data() + at); }
void putWord16(QByteArray& data, qsizetype at, uint16_t value) { qToBigEndian(value, data.data() + at); }

// Offset and length are 32-bit in the file but held in 64 bits, so their sum cannot overflow.
struct EntryRange {
    uint32_t id;
    int64_t offset;
    int64_t length;
};

std::optional<AppleDouble> fail(std::string* problem, const char* reason) {
    if (problem) *problem = reason;
    return std::nullopt;
}

// The header and entry table, checked: known magic and version, a table that fits, entries inside
// the file, after the table, with no two identifiers alike and no two extents overlapping.
std::optional<std::vector<EntryRange>> entryTable(QByteArrayView bytes, std::string* problem) {
    auto reject = [&](const char* reason) -> std::optional<std::vector<EntryRange>> {
        if (problem) *problem = reason;
        return std::nullopt;
    };
    if (bytes.size() < headerSize) return reject("shorter than the header");
    if (word32(bytes, 0) != AppleDouble::magic) return reject("not an AppleDouble file");
    if (word32(bytes, 4) != AppleDouble::version) return reject("not version 2");
    const int64_t count = word16(bytes, 24);
    if (count > maximumEntries) return reject("too many entries");
    // With 2 entries the table ends at 26 + 2 * 12 = 50, the first offset where content may lie.
    const int64_t tableEnd = headerSize + count * entrySize;
    if (tableEnd > bytes.size()) return reject("entry table runs past the end");
    std::vector<EntryRange> entries;
    std::set<uint32_t> ids;
    for (int64_t i = 0; i < count; ++i) {
        const qsizetype at = qsizetype(headerSize + i * entrySize);
        const EntryRange entry{word32(bytes, at), word32(bytes, at + 4), word32(bytes, at + 8)};
        if (!ids.insert(entry.id).second) return reject("an entry appears twice");
        if (!byteSlice(bytes, entry.offset, entry.length)) return reject("an entry lies past the end");
        // An empty entry covers no bytes, so its offset may point into the header or table, though
        // not past the end of the file.
        if (entry.length > 0 && entry.offset < tableEnd) return reject("an entry overlaps the header");
        entries.push_back(entry);
    }
    // Sorting a copy leaves the returned entries in table order, the order in which decode fills
    // others_.
    std::vector<EntryRange> sorted = entries;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    // Once sorted, comparing each non-empty entry with the end of the one before finds any
    // overlap. Touching is allowed: an entry at 50 of length 32 ends at 82, and the next may start
    // at 82.
    int64_t end = 0;
    for (const EntryRange& entry : sorted) {
        if (entry.length == 0) continue;
        if (entry.offset < end) return reject("entries overlap");
        end = entry.offset + entry.length;
    }
    return entries;
}

}  // namespace

bool AppleDouble::isPlaceholderFork(QByteArrayView fork) {
    return fork.size() == placeholderForkSize && QByteArrayView(fork).contains(QByteArrayView(placeholderText));
}

std::optional<AppleDouble> AppleDouble::decode(QByteArrayView bytes, std::string* problem) {
    const std::optional<std::vector<EntryRange>> entries = entryTable(bytes, problem);
    if (!entries) return std::nullopt;
    AppleDouble file;
    // Bytes 8 to 23 are not interpreted, only kept for encode to write back.
    file.filler_ = bytes.sliced(8, 16).toByteArray();
    for (const EntryRange& entry : *entries) {
        // entryTable has already shown that this slice exists, so the optional can be dereferenced
        // unchecked.
        const QByteArrayView content = *byteSlice(bytes, entry.offset, entry.length);
        if (entry.id == resourceForkEntry) {
            file.resourceFork_ = content.toByteArray();
            continue;
        }
        if (entry.id != finderInfoEntry) {
            file.others_.push_back({entry.id, content.toByteArray()});
            continue;
        }
        if (content.size() < finderInfoSize) return fail(problem, "FinderInfo entry is too short");
        file.finderInfo_ = content.first(finderInfoSize).toByteArray();
        // The extension's offsets count from the start of the file and must stay inside entry 9.
        const int64_t header = alignedTo4(entry.offset + finderInfoSize);
        const int64_t entryEnd = entry.offset + entry.length;
        // No extension is not an error: the file decodes with FinderInfo and no attributes. A bare
        // 32-byte entry at 50 ends at 82, the header would start at 84, and the loop moves on. The
        // size test must come first, because word32 does not check bounds.
        if (header + attributesHeaderSize > entryEnd || word32(bytes, qsizetype(header)) != attributesMagic) continue;
        file.attributeReserved_ = bytes.sliced(qsizetype(header + attributesReservedOffset), attributesReservedSize).toByteArray();
        const int64_t count = word16(bytes, qsizetype(header + 34));
        int64_t at = header + attributesHeaderSize;
        std::set<std::string> names;
        for (int64_t i = 0; i < count; ++i) {
            if (at + attributeEntryFixedSize > entryEnd) return fail(problem, "attribute table runs past its entry");
            const int64_t offset = word32(bytes, qsizetype(at));
            const int64_t length = word32(bytes, qsizetype(at + 4));
            const uint16_t flags = word16(bytes, qsizetype(at + 8));
            // The length counts the terminating zero, so 2 is the shortest valid name, one
            // character. The cast keeps lengths above 127 from turning negative.
            const int64_t nameLength = uint8_t(bytes[qsizetype(at + 10)]);
            if (nameLength < 2 || at + attributeEntryFixedSize + nameLength > entryEnd)
                return fail(problem, "attribute name runs past its entry");
            const QByteArrayView name = bytes.sliced(qsizetype(at + attributeEntryFixedSize), qsizetype(nameLength));
            if (name.back() != '\0' || name.first(name.size() - 1).contains('\0'))
                return fail(problem, "attribute name is not terminated");
            // Lying inside the file is not enough: the value must also lie within entry 9, or an
            // attribute could expose bytes of another entry.
            if (offset < entry.offset || !byteSlice(bytes, offset, length) || offset + length > entryEnd)
                return fail(problem, "attribute value lies outside its entry");
            std::string text(name.data(), size_t(nameLength - 1));
            if (!names.insert(text).second) return fail(problem, "an attribute appears twice");
            file.attributes_.push_back({std::move(text), bytes.sliced(qsizetype(offset), qsizetype(length)).toByteArray(), flags});
            // Records are padded to 4 bytes. A record at 120 with name length 2 ends at 120 + 11 +
            // 2 = 133, so the next starts at 136.
            at = alignedTo4(at + attributeEntryFixedSize + nameLength);
        }
    }
    return file;
}

// Works in two passes: the first computes offsets and the total size, the second fills a zeroed
// buffer, so padding and fields not written stay zero. Both FinderInfo and fork entries are
// written even when empty.
QByteArray AppleDouble::encode() const {
    // Entry 9 first and the fork last, as a Mac lays them out, other entries between.
    const qsizetype count = qsizetype(2 + others_.size());
    // With one attribute "a" of 3 bytes and no other entries, FinderInfo takes 50 to 82, the ATTR
    // header starts at 84, its record at 120 and the value at 136. Entry 9 then ends at 139, where
    // the fork begins.
    const int64_t finderInfoOffset = headerSize + count * entrySize;
    int64_t finderInfoEnd = finderInfoOffset + finderInfoSize;
    int64_t header = 0, dataStart = 0, dataLength = 0;
    if (!attributes_.empty()) {
        header = alignedTo4(finderInfoEnd);
        dataStart = header + attributesHeaderSize;
        for (const Attribute& attribute : attributes_)
            dataStart = alignedTo4(dataStart + attributeEntryFixedSize + int64_t(attribute.name.size()) + 1);
        for (const Attribute& attribute : attributes_) dataLength += attribute.value.size();
        finderInfoEnd = dataStart + dataLength;
    }
    int64_t size = finderInfoEnd;
    for (const Entry& other : others_) size += other.bytes.size();
    size += resourceFork_.size();

    QByteArray out(qsizetype(size), '\0');
    putWord32(out, 0, magic);
    putWord32(out, 4, version);
    // Padding and cutting to exactly 16 bytes keeps replace from changing the buffer's length,
    // which would shift everything behind it. The fixed-size replacements below rely on the same.
    out.replace(8, 16, filler_.leftJustified(16, '\0', true));
    putWord16(out, 24, uint16_t(count));
    qsizetype slot = headerSize;
    auto putEntry = [&](uint32_t id, int64_t offset, int64_t length) {
        putWord32(out, slot, id);
        putWord32(out, slot + 4, uint32_t(offset));
        putWord32(out, slot + 8, uint32_t(length));
        slot += entrySize;
    };
    // putEntry fills the next table slot on each call, so the order of calls is the order of the
    // table. This length covers the attribute table and values as well as the 32 bytes.
    putEntry(finderInfoEntry, finderInfoOffset, finderInfoEnd - finderInfoOffset);
    out.replace(qsizetype(finderInfoOffset), finderInfoSize, finderInfo_.leftJustified(finderInfoSize, '\0', true));
    if (!attributes_.empty()) {
        putWord32(out, qsizetype(header), attributesMagic);
        putWord32(out, qsizetype(header + 8), uint32_t(finderInfoEnd));
        putWord32(out, qsizetype(header + 12), uint32_t(dataStart));
        putWord32(out, qsizetype(header + 16), uint32_t(dataLength));
        out.replace(qsizetype(header + attributesReservedOffset), attributesReservedSize,
                    attributeReserved_.leftJustified(attributesReservedSize, '\0', true));
        putWord16(out, qsizetype(header + 34), uint16_t(attributes_.size()));
        int64_t at = header + attributesHeaderSize;
        int64_t data = dataStart;
        // The record step must match the one in the sizing loop above. If they differ, records run
        // into the values or leave a gap before dataStart.
        for (const Attribute& attribute : attributes_) {
            putWord32(out, qsizetype(at), uint32_t(data));
            putWord32(out, qsizetype(at + 4), uint32_t(attribute.value.size()));
            putWord16(out, qsizetype(at + 8), attribute.flags);
            // The stored length includes the terminating zero, which the zeroed buffer already
            // supplies.
            out[qsizetype(at + 10)] = char(attribute.name.size() + 1);
            out.replace(qsizetype(at + attributeEntryFixedSize), qsizetype(attribute.name.size()),
                        QByteArray::fromStdString(attribute.name));
            out.replace(qsizetype(data), attribute.value.size(), attribute.value);
            data += attribute.value.size();
            at = alignedTo4(at + attributeEntryFixedSize + int64_t(attribute.name.size()) + 1);
        }
    }
    // The remaining contents follow entry 9 without padding, in the order in which their sizes
    // were added up.
    int64_t offset = finderInfoEnd;
    for (const Entry& other : others_) {
        putEntry(other.id, offset, other.bytes.size());
        out.replace(qsizetype(offset), other.bytes.size(), other.bytes);
        offset += other.bytes.size();
    }
    putEntry(resourceForkEntry, offset, resourceFork_.size());
    out.replace(qsizetype(offset), resourceFork_.size(), resourceFork_);
    return out;
}

std::optional<QByteArray> AppleDouble::value(const std::string& name) const {
    if (name == finderInfoName) {
        // A FinderInfo of 32 zero bytes says nothing about the item, so it counts as absent, just
        // like one never set.
        if (finderInfo_.isEmpty() || finderInfo_.count('\0') == finderInfo_.size()) return std::nullopt;
        return finderInfo_;
    }
    if (name == resourceForkName) {
        if (resourceFork_.isEmpty() || isPlaceholderFork(resourceFork_)) return std::nullopt;
        return resourceFork_;
    }
    for (const Attribute& attribute : attributes_)
        if (attribute.name == name) return attribute.value;
    return std::nullopt;
}

// FinderInfo is cut or zero-padded to 32 bytes. Replacing an attribute keeps its flags and its
// place in the table; a new one goes last with flags 0. Storing an empty or placeholder fork
// succeeds, but value then reports none.
void AppleDouble::setValue(const std::string& name, const QByteArray& bytes) {
    if (name == finderInfoName) {
        finderInfo_ = bytes.left(finderInfoSize).leftJustified(finderInfoSize, '\0');
        return;
    }
    if (name == resourceForkName) {
        resourceFork_ = bytes;
        return;
    }
    for (Attribute& attribute : attributes_)
        if (attribute.name == name) {
            attribute.value = bytes;
            return;
        }
    attributes_.push_back({name, bytes, 0});
}

bool AppleDouble::removeValue(const std::string& name) {
    // Must be asked before anything is erased. It follows value, so removing a placeholder fork or
    // an all-zero FinderInfo clears the bytes yet returns false.
    const bool had = value(name).has_value();
    if (name == finderInfoName) {
        finderInfo_.clear();
    } else if (name == resourceForkName) {
        resourceFork_.clear();
    } else {
        std::erase_if(attributes_, [&](const Attribute& attribute) { return attribute.name == name; });
    }
    return had;
}

std::vector<std::string> AppleDouble::names() const {
    std::vector<std::string> names;
    // Going through value leaves out an all-zero FinderInfo and a placeholder fork. Attributes are
    // listed even when their value is empty.
    if (value(finderInfoName)) names.emplace_back(finderInfoName);
    if (value(resourceForkName)) names.emplace_back(resourceForkName);
    for (const Attribute& attribute : attributes_) names.push_back(attribute.name);
    return names;
}

bool AppleDouble::isEmpty() const { return names().empty() && others_.empty(); }

// Checks only the header and entry table. What follows the 32 bytes inside entry 9 is copied
// without being parsed, so an attribute table that decode would refuse does not stop the rewrite.
std::optional<QByteArray> AppleDouble::withFinderInfoInPlace(QByteArrayView bytes, QByteArrayView finderInfo) {
    const std::optional<std::vector<EntryRange>> entries = entryTable(bytes, nullptr);
    if (!entries) return std::nullopt;
    for (const EntryRange& entry : *entries) {
        if (entry.id != finderInfoEntry || entry.length < finderInfoSize) continue;
        QByteArray out = bytes.toByteArray();
        // The replacement is always exactly 32 bytes, cut or zero-padded, so no offset in the
        // table or the attribute records has to change.
        out.replace(qsizetype(entry.offset), finderInfoSize,
                    finderInfo.first(std::min(finderInfo.size(), finderInfoSize)).toByteArray().leftJustified(finderInfoSize, '\0'));
        return out;
    }
    return std::nullopt;
}

}  // namespace tavrin
