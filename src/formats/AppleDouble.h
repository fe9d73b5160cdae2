#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// An AppleDouble (version 2) file, the "._NAME" file a Mac keeps beside an item on a volume
// without extended attributes: a header, a table of entries (identifier, offset, length), the
// FinderInfo entry 9 whose tail holds the item's other extended attributes after an "ATTR" header,
// and the resource fork entry 2. Entries it does not know are kept byte for byte. The bytes come
// from any disk, so every count, offset and length is checked; a file that does not hold together
// decodes to none, with the reason.
class AppleDouble {
public:
    static constexpr uint32_t magic = 0x00051607;
    static constexpr uint32_t version = 0x00020000;
    static constexpr uint32_t resourceForkEntry = 2;
    static constexpr uint32_t finderInfoEntry = 9;
    static constexpr qsizetype finderInfoSize = 32;
    // The fork a Mac writes when it has none to keep; reads as no fork.
    static constexpr qsizetype placeholderForkSize = 286;

    struct Entry {
        uint32_t id = 0;
        QByteArray bytes;
    };
    struct Attribute {
        std::string name;
        QByteArray value;
        uint16_t flags = 0;
    };

    static std::optional<AppleDouble> decode(QByteArrayView bytes, std::string* problem = nullptr);
    QByteArray encode() const;

    // The value kept under a macOS attribute name: "com.apple.FinderInfo" is entry 9's 32 bytes,
    // "com.apple.ResourceFork" entry 2 (none when empty or the placeholder), any other name an
    // attribute of the "ATTR" extension.
    std::optional<QByteArray> value(const std::string& name) const;
    void setValue(const std::string& name, const QByteArray& bytes);
    // Whether there was a value to remove.
    bool removeValue(const std::string& name);
    // The names that hold a value, FinderInfo and the fork first.
    std::vector<std::string> names() const;
    // Nothing worth a file: FinderInfo all zero, no fork, no attributes, no other entries.
    bool isEmpty() const;

    // `bytes` with entry 9's first 32 bytes replaced by `finderInfo` and every other byte kept, as a
    // server's metadata attribute must be rewritten; none when the bytes do not decode or have no
    // FinderInfo entry of 32 bytes or more.
    static std::optional<QByteArray> withFinderInfoInPlace(QByteArrayView bytes, QByteArrayView finderInfo);
    static bool isPlaceholderFork(QByteArrayView fork);

private:
    QByteArray filler_ = QByteArray(16, '\0');
    QByteArray finderInfo_;
    QByteArray resourceFork_;
    std::vector<Attribute> attributes_;
    QByteArray attributeReserved_;  // the ATTR header's reserved words and flags, kept as read
    std::vector<Entry> others_;
};

}  // namespace tavrin
