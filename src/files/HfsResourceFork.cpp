/*
 * Finds resources by type and name in a classic Mac resource fork whose bytes come from a loader
 * callback. Each query loads the fork anew, locates the resources through the map and copies out
 * their payloads. The header and the parsed map are cached together with the bytes they came from,
 * so load() must run before they are used: it discards them when the bytes have changed. This
 * caching changes members without a lock, so concurrent queries on one object need outside
 * synchronisation.
 */
#include "files/HfsResourceFork.h"

#include "formats/MacRoman.h"
#include "formats/ByteIntegers.h"
#include "formats/ByteSlice.h"

namespace tavrin {

namespace {

constexpr qsizetype headerSize = 16;

// A "vers" payload: version number (2), stage (1), revision (1), region (2), then the short
// version string as a length byte and Mac Roman text.
constexpr int64_t shortVersionLengthOffset = 6;

std::optional<HfsResourceFork::Header> readHeader(const QByteArray& fork) {
    if (fork.size() < headerSize) return std::nullopt;
    const QByteArrayView bytes(fork);
    // The dereference relies on the size check above: the last field starts at 12 and ends at 16,
    // just inside the smallest fork accepted.
    const auto field = [&](qsizetype at) { return *ByteIntegers::int32(bytes.sliced(at, 4), true); };
    // The fork keeps the map offset before the data size.
    return HfsResourceFork::Header{field(0), field(8), field(4), field(12)};
}

}  // namespace

// A fork that cannot be loaded is treated as empty bytes, which leaves the header unset.
HfsResourceFork::HfsResourceFork(Loader loader) : loader_(std::move(loader)) {
    parsedBytes_ = loader_().value_or(QByteArray());
    header_ = readHeader(parsedBytes_);
}

std::optional<QByteArray> HfsResourceFork::load() {
    std::optional<QByteArray> fork = loader_();
    if (!fork) return std::nullopt;
    // Comparing the full contents catches every change, even one that keeps the size. The map is
    // then parsed again on the next lookup, as its offsets belong to the old bytes.
    if (*fork != parsedBytes_) {
        parsedBytes_ = *fork;
        header_ = readHeader(parsedBytes_);
        mapBuilt_ = false;
        map_.reset();
    }
    return fork;
}

// The view refers to `fork`, which must outlive it.
std::optional<QByteArrayView> HfsResourceFork::mapBytes(const QByteArray& fork) const {
    if (!header_) return std::nullopt;
    return byteSlice(fork, header_->mapOffset, header_->mapSize);
}

std::vector<ResourceMap::Resource> HfsResourceFork::locateResources(const QString& type, const QByteArray& fork) {
    const std::optional<QByteArrayView> map = mapBytes(fork);
    if (!map) return {};
    // A flag separate from map_ remembers a failed parse as well, so a malformed map is not parsed
    // again until the bytes change.
    if (!mapBuilt_) {
        map_ = ResourceMap::fromData(*map);
        mapBuilt_ = true;
    }
    if (!map_) return {};
    const ResourceMap::ResourceType* found = map_->type(type);
    if (!found) return {};
    return ResourceMap::references(*found, *map).value_or(std::vector<ResourceMap::Resource>());
}

std::optional<QByteArray> HfsResourceFork::payload(const ResourceMap::Resource& resource,
                                                   const QByteArray& fork) const {
    if (!header_) return std::nullopt;
    // Added in 64 bits because the sum of two 32-bit offsets could overflow. With a data offset of
    // 256 and a resource offset of 10, the length is at 266 and the payload starts at 270.
    const int64_t start = int64_t(header_->dataOffset) + resource.dataOffset;
    const std::optional<QByteArrayView> lengthField = byteSlice(fork, start, 4);
    if (!lengthField) return std::nullopt;
    const std::optional<QByteArrayView> bytes = byteSlice(fork, start + 4, *ByteIntegers::int32(*lengthField, true));
    if (!bytes) return std::nullopt;
    return bytes->toByteArray();
}

QList<QByteArray> HfsResourceFork::resources(const QString& type, const std::optional<QString>& name) {
    const std::optional<QByteArray> fork = load();
    if (!fork) return {};
    QList<QByteArray> payloads;
    for (const ResourceMap::Resource& resource : locateResources(type, *fork)) {
        if (name) {
            // An unnamed resource never matches a requested name. map_ can be used here because
            // locateResources returns resources only when the map was parsed.
            if (!resource.nameOffset) continue;
            const auto entry = map_->names().constFind(*resource.nameOffset);
            if (entry == map_->names().constEnd() || *entry != *name) continue;
        }
        // A resource whose payload lies outside the fork is left out.
        if (std::optional<QByteArray> bytes = payload(resource, *fork)) payloads.append(*bytes);
    }
    return payloads;
}

std::optional<QString> HfsResourceFork::version() {
    // Goes through resources(), so the fork is loaded afresh; the first "vers" resource decides.
    const QList<QByteArray> versions = resources(QStringLiteral("vers"));
    if (versions.isEmpty()) return std::nullopt;
    const QByteArrayView first(versions.first());
    const std::optional<QByteArrayView> lengthByte = byteSlice(first, shortVersionLengthOffset, 1);
    if (!lengthByte) return std::nullopt;
    const std::optional<QByteArrayView> text =
        byteSlice(first, shortVersionLengthOffset + 1, static_cast<unsigned char>((*lengthByte)[0]));
    if (!text) return std::nullopt;
    return MacRoman::decode(text->toByteArray());
}

}  // namespace tavrin
