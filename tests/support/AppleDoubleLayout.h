#pragma once

#include <QByteArray>
#include <QtEndian>

#include <string>

namespace tavrin {

inline const std::string appleDoubleTagsName = "com.apple.metadata:_kMDItemUserTags";

inline void put32(QByteArray& bytes, qsizetype at, uint32_t value) { qToBigEndian(value, bytes.data() + at); }
inline void put16(QByteArray& bytes, qsizetype at, uint16_t value) { qToBigEndian(value, bytes.data() + at); }

inline QByteArray placeholderFork() {
    QByteArray fork(286, '\0');
    fork[2] = 1;  // data and map at 0x100, as the Mac writes it
    fork[6] = 1;
    fork[15] = 0x1E;
    fork.replace(16, 43, "This resource fork intentionally left blank");
    return fork;
}

// A "._" file laid out as the format's public description gives it: header at 0, two entries
// (FinderInfo at 0x32 reaching to the fork, fork last), the "ATTR" header at 0x54 with one
// attribute entry at 0x78, its value in the data area, and the 286-byte placeholder fork at
// 0xEE2, 4,096 bytes in all.
inline QByteArray macLayout(const QByteArray& tags) {
    QByteArray file(4096, '\0');
    put32(file, 0, 0x00051607);
    put32(file, 4, 0x00020000);
    file.replace(8, 16, QByteArray(16, ' '));
    put16(file, 24, 2);
    put32(file, 26, 9);
    put32(file, 30, 0x32);
    put32(file, 34, 0xEE2 - 0x32);
    put32(file, 38, 2);
    put32(file, 42, 0xEE2);
    put32(file, 46, 286);
    file.replace(0x32, 8, "TEXTttxt");
    put16(file, 0x32 + 8, 0x4000);
    file.replace(0x54, 4, "ATTR");
    const qsizetype dataStart = 0x78 + ((11 + qsizetype(appleDoubleTagsName.size()) + 1 + 3) & ~3);
    put32(file, 0x54 + 8, uint32_t(dataStart + tags.size()));
    put32(file, 0x54 + 12, uint32_t(dataStart));
    put32(file, 0x54 + 16, uint32_t(tags.size()));
    put16(file, 0x54 + 34, 1);
    put32(file, 0x78, uint32_t(dataStart));
    put32(file, 0x78 + 4, uint32_t(tags.size()));
    file[0x78 + 10] = char(appleDoubleTagsName.size() + 1);
    file.replace(0x78 + 11, qsizetype(appleDoubleTagsName.size()), QByteArray::fromStdString(appleDoubleTagsName));
    file.replace(dataStart, tags.size(), tags);
    file.replace(0xEE2, 286, placeholderFork());
    return file;
}

}  // namespace tavrin
