/*
 * Parses in two stages. fromData takes two offsets from the map's header, walks the type entries
 * that start at the first, then the length-prefixed names from the second. Reference lists stay
 * unread until references is given one of those types, together with the same map bytes, since the
 * parsed map keeps offsets and no view of the data.
 */
#include "files/ResourceMap.h"

#include <QStringDecoder>

#include "formats/MacRoman.h"
#include "formats/ByteIntegers.h"
#include "formats/ByteSlice.h"

namespace tavrin {

namespace {

constexpr int64_t typeListOffsetField = 24;
constexpr int64_t nameListOffsetField = 26;
constexpr int64_t typeEntrySize = 8;
constexpr int64_t referenceEntrySize = 12;

std::optional<int16_t> int16At(QByteArrayView data, int64_t offset) {
    const std::optional<QByteArrayView> field = byteSlice(data, offset, 2);
    if (!field) return std::nullopt;
    return ByteIntegers::int16(*field, true);
}

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end an error. The conversion runs when the result
    // becomes a QString, so hasError must come after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

std::optional<ResourceMap> ResourceMap::fromData(QByteArrayView mapBytes) {
    const std::optional<int16_t> typeListOffset = int16At(mapBytes, typeListOffsetField);
    const std::optional<int16_t> nameListOffset = int16At(mapBytes, nameListOffsetField);
    if (!typeListOffset || !nameListOffset) return std::nullopt;
    const std::optional<QByteArrayView> typeList =
        byteSlice(mapBytes, *typeListOffset, int64_t(*nameListOffset) - *typeListOffset);
    if (!typeList) return std::nullopt;
    const std::optional<int16_t> storedTypeCount = int16At(*typeList, 0);
    if (!storedTypeCount) return std::nullopt;
    const int64_t typeCount = int64_t(*storedTypeCount) + 1;
    // This check lets the loop slice and dereference without testing again: 3 types need 2 + 3 * 8
    // = 26 bytes. A stored count of -1 means no types and passes; -2 gives -1 and is refused.
    if (typeCount < 0 || 2 + typeCount * typeEntrySize > int64_t(typeList->size())) return std::nullopt;

    ResourceMap map;
    for (int64_t i = 0; i < typeCount; ++i) {
        const int64_t entry = 2 + i * typeEntrySize;
        const std::optional<QString> code = strictUtf8(typeList->sliced(qsizetype(entry), 4));
        // An undecodable code drops only its own type, so types_ can be shorter than typeCount.
        if (!code) continue;
        const int16_t storedCount = *int16At(*typeList, entry + 4);
        const int16_t storedOffset = *int16At(*typeList, entry + 6);
        // The stored offset counts from the type list; with that list at 28, a stored 10 becomes
        // 38 from the map's start. Its range is checked only in references.
        map.types_.push_back({*code, int64_t(storedCount) + 1, int64_t(*typeListOffset) + storedOffset});
    }

    // Names run from the name-list offset to the end of the map; a name cut short ends the list.
    for (int64_t position = *nameListOffset; position < int64_t(mapBytes.size());) {
        const int64_t length = static_cast<unsigned char>(mapBytes[qsizetype(position)]);
        const std::optional<QByteArrayView> name = byteSlice(mapBytes, position + 1, length);
        if (!name) break;
        // The key is the offset of the length byte, which is what a resource's nameOffset is
        // matched against. A 4-byte name at 0 puts the next at 5.
        map.names_.insert(int(position - *nameListOffset), MacRoman::decode(name->toByteArray()));
        position += 1 + length;
    }
    return map;
}

// The pointer leads into types_, so it must not outlive this map.
const ResourceMap::ResourceType* ResourceMap::type(const QString& code) const {
    for (const ResourceType& candidate : types_)
        if (candidate.code == code) return &candidate;
    return nullptr;
}

std::optional<std::vector<ResourceMap::Resource>> ResourceMap::references(const ResourceType& type,
                                                                          QByteArrayView mapBytes) {
    // A negative count would turn into a huge size in reserve; zero gives an empty list.
    if (type.count < 0) return std::nullopt;
    const std::optional<QByteArrayView> list = byteSlice(mapBytes, type.offset, type.count * referenceEntrySize);
    if (!list) return std::nullopt;
    std::vector<Resource> resources;
    resources.reserve(size_t(type.count));
    for (int64_t i = 0; i < type.count; ++i) {
        const QByteArrayView entry = list->sliced(qsizetype(i * referenceEntrySize), qsizetype(referenceEntrySize));
        const int16_t nameOffset = *ByteIntegers::int16(entry.sliced(2, 2), true);
        const auto byte = [&](qsizetype at) { return int32_t(static_cast<unsigned char>(entry[at])); };
        // Byte 4 is skipped; bytes 5 to 7 form an unsigned 24-bit offset, high byte first: 0, 1,
        // 32 gives 288.
        resources.push_back({*ByteIntegers::int16(entry.sliced(0, 2), true),
                             nameOffset < 0 ? std::nullopt : std::optional<int16_t>(nameOffset),
                             (byte(5) << 16) | (byte(6) << 8) | byte(7)});
    }
    return resources;
}

}  // namespace tavrin
