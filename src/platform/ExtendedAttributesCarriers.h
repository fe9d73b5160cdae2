#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

namespace ExtendedAttributes {

// The attributes that may hold a Mac attribute on Linux, in the order they are looked for: the
// "user." name, the "osx." name of the HFS+ and APFS drivers, the bare name some FUSE drivers
// list, and the places a Samba share (vfs_fruit, streams_xattr) or a netatalk volume keeps it on
// the server. A Samba stream's value ends in one NUL byte more than the Mac's.
struct Carrier {
    enum class Form {
        plain,             // the value as it is
        stream,            // the value and one trailing NUL
        afpInfo,           // FinderInfo at bytes 16-47 of a 60-byte AfpInfo record
        netatalkMetadata,  // FinderInfo in entry 9 of an AppleDouble header
    };
    std::string key;
    Form form;
};

std::vector<Carrier> carriersOf(const std::string& macName);

// Whether `key` is one of the attributes a Samba share or netatalk volume keeps for an item, so
// that its resource fork is in the "._" file beside it.
bool isServerCarrier(const std::string& key);

// The Mac's value held in a carrier's stored bytes; none when they do not hold one.
std::optional<QByteArray> valueIn(const Carrier& carrier, const QByteArray& stored);
// The carrier's new bytes holding `value`, every other stored byte kept; none when the stored
// bytes cannot take it.
std::optional<QByteArray> storedWith(const Carrier& carrier, const QByteArray& stored, const QByteArray& value);

}  // namespace ExtendedAttributes

}  // namespace tavrin
