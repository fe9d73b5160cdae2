#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace tavrin {

// Writes binary property lists object by object, so that tests can make what no writer makes: a
// text holding U+0000, a list that holds itself, lists sharing lists, nesting deeper than any
// reader should follow. References and offsets are 4 bytes wide.
class BinaryPlistBuilder {
public:
    using Object = uint32_t;

    Object ascii(const QByteArray& text) { return add(marker(0x5, uint64_t(text.size())) + text); }
    Object utf16(const QString& text) {
        QByteArray bytes = marker(0x6, uint64_t(text.size()));
        for (QChar c : text) {
            bytes += char(c.unicode() >> 8);
            bytes += char(c.unicode() & 0xFF);
        }
        return add(bytes);
    }
    Object integer(uint64_t value) { return add(QByteArray(1, char(0x13)) + bigEndian(value, 8)); }
    Object boolean(bool value) { return add(QByteArray(1, char(value ? 0x09 : 0x08))); }
    Object array(const std::vector<Object>& items) { return add(marker(0xA, items.size()) + referencesTo(items)); }
    Object dictionary(const std::vector<std::pair<Object, Object>>& entries) {
        std::vector<Object> keys, values;
        for (const auto& [key, value] : entries) {
            keys.push_back(key);
            values.push_back(value);
        }
        return add(marker(0xD, entries.size()) + referencesTo(keys) + referencesTo(values));
    }
    // An object whose bytes are given later with `setArray`, so that a list can hold itself.
    Object reserve() { return add(QByteArray()); }
    void setArray(Object object, const std::vector<Object>& items) {
        objects_[object] = marker(0xA, items.size()) + referencesTo(items);
    }
    // Raw bytes for an object: a marker and payload of the test's own.
    Object raw(const QByteArray& bytes) { return add(bytes); }

    QByteArray bytes(Object top) const {
        QByteArray out = "bplist00";
        std::vector<uint64_t> offsets;
        for (const QByteArray& object : objects_) {
            offsets.push_back(uint64_t(out.size()));
            out += object;
        }
        const uint64_t table = uint64_t(out.size());
        for (uint64_t offset : offsets) out += bigEndian(offset, 4);
        out += QByteArray(6, '\0') + char(4) + char(4);
        out += bigEndian(objects_.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
        return out;
    }

private:
    static QByteArray bigEndian(uint64_t value, int width) {
        QByteArray bytes(width, '\0');
        for (int i = width - 1; i >= 0; --i, value >>= 8) bytes[i] = char(value & 0xFF);
        return bytes;
    }
    static QByteArray marker(uint8_t type, uint64_t count) {
        if (count < 15) return QByteArray(1, char(type << 4 | count));
        return QByteArray(1, char(type << 4 | 0xF)) + char(0x13) + bigEndian(count, 8);
    }
    static QByteArray referencesTo(const std::vector<Object>& objects) {
        QByteArray bytes;
        for (Object object : objects) bytes += bigEndian(object, 4);
        return bytes;
    }
    Object add(QByteArray bytes) {
        objects_.push_back(std::move(bytes));
        return Object(objects_.size() - 1);
    }

    std::vector<QByteArray> objects_;
};

}  // namespace tavrin
