/*
 * Lays out a resource fork in memory from a list of entries. add() collects them and build()
 * writes payloads and names in the order added, groups the references by type, and then joins
 * header, data and map once the sizes are known. Numbers are big-endian throughout. The static put
 * and mapOffset helpers let tests find and overwrite fields in a finished fork.
 */
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <vector>

namespace tavrin {

// Builds classic resource forks for tests: header, data area, then the map with its type list,
// reference lists and name list, laid out as the Resource Manager writes them.
class ResourceForkBuilder {
public:
    // The type must have exactly four bytes, or the eight-byte type entries shift. A name has at
    // most 255 bytes, as its length is stored in one.
    struct Entry {
        QByteArray type;  // four bytes
        int16_t id;
        std::optional<QByteArray> name;  // Mac Roman bytes
        QByteArray payload;
        uint8_t attributes = 0;
    };

    static constexpr int dataOffset = 256;
    // 24 zero bytes and two 16-bit offsets come first.
    static constexpr int typeListOffset = 28;  // within the map

    ResourceForkBuilder& add(Entry entry) {
        entries_.push_back(std::move(entry));
        return *this;
    }

    QByteArray build() const {
        std::vector<QByteArray> types;
        for (const Entry& entry : entries_)
            if (std::find(types.begin(), types.end(), entry.type) == types.end()) types.push_back(entry.type);

        QByteArray data;
        QByteArray names;
        std::vector<int> dataOffsets;
        std::vector<int> nameOffsets;
        for (const Entry& entry : entries_) {
            // Counted from the start of the data area and pointing at the length field: after a
            // 10-byte payload the next offset is 14.
            dataOffsets.push_back(int(data.size()));
            append32(data, int32_t(entry.payload.size()));
            data.append(entry.payload);
            // -1 marks a resource without a name; 0 is the offset of the first name.
            nameOffsets.push_back(entry.name ? int(names.size()) : -1);
            if (entry.name) {
                names.append(char(entry.name->size()));
                names.append(*entry.name);
            }
        }

        QByteArray typeList;
        // Counts are stored less one: four types give 3, and no entries give -1.
        append16(typeList, int16_t(types.size() - 1));
        QByteArray references;
        const int referencesStart = 2 + 8 * int(types.size());
        for (const QByteArray& type : types) {
            int count = 0;
            // Counted from the start of the type list. With four types the first list is at 34;
            // two 12-byte references later the second is at 58.
            const int listOffset = referencesStart + int(references.size());
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i].type != type) continue;
                ++count;
                append16(references, entries_[i].id);
                append16(references, int16_t(nameOffsets[i]));
                references.append(char(entries_[i].attributes));
                // The offset has 24 bits, high byte first, so the data area must stay below 16
                // MiB. 300 becomes 00 01 2C.
                references.append(char((dataOffsets[i] >> 16) & 0xFF));
                references.append(char((dataOffsets[i] >> 8) & 0xFF));
                references.append(char(dataOffsets[i] & 0xFF));
                append32(references, 0);
            }
            typeList.append(type);
            append16(typeList, int16_t(count - 1));
            append16(typeList, int16_t(listOffset));
        }
        typeList.append(references);

        QByteArray map(24, '\0');
        append16(map, typeListOffset);
        // The references must already be in typeList, because the names follow them.
        append16(map, int16_t(typeListOffset + typeList.size()));
        map.append(typeList);
        map.append(names);

        QByteArray fork;
        append32(fork, dataOffset);
        // The map follows the data directly: 100 bytes of data put it at 356.
        append32(fork, dataOffset + int32_t(data.size()));
        append32(fork, int32_t(data.size()));
        append32(fork, int32_t(map.size()));
        // The four fields take 16 bytes, so 240 zero bytes fill the gap.
        fork.append(QByteArray(dataOffset - fork.size(), '\0'));
        fork.append(data);
        fork.append(map);
        return fork;
    }

    static void append16(QByteArray& bytes, int16_t value) {
        char buffer[2];
        qToBigEndian(value, buffer);
        bytes.append(buffer, 2);
    }
    static void append32(QByteArray& bytes, int32_t value) {
        char buffer[4];
        qToBigEndian(value, buffer);
        bytes.append(buffer, 4);
    }
    // Overwrites in place, so the field must lie inside the array. data() detaches it first, which
    // leaves other copies of the fork unchanged.
    static void put16(QByteArray& bytes, qsizetype at, int16_t value) { qToBigEndian(value, bytes.data() + at); }
    static void put32(QByteArray& bytes, qsizetype at, int32_t value) { qToBigEndian(value, bytes.data() + at); }
    static int32_t mapOffset(const QByteArray& fork) { return qFromBigEndian<int32_t>(fork.constData() + 4); }

private:
    std::vector<Entry> entries_;
};

}  // namespace tavrin
