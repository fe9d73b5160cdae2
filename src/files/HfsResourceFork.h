#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "files/ResourceMap.h"

namespace tavrin {

// Reads resources from a classic resource fork. The fork comes from any file a user opens, so
// every offset, count and length is checked: a malformed fork gives empty results, never an
// out-of-bounds read. Nothing is ever written to a fork. One thread uses a reader at a time.
class HfsResourceFork {
public:
    // The whole fork, or none when it can no longer be read.
    using Loader = std::function<std::optional<QByteArray>()>;

    struct Header {
        int32_t dataOffset;
        int32_t dataSize;
        int32_t mapOffset;
        int32_t mapSize;
    };

    // Calls the loader once and reads the header.
    explicit HfsResourceFork(Loader loader);

    // None when the fork is shorter than its header.
    const std::optional<Header>& header() const { return header_; }

    // The payloads of the resources of `type`, in reference-list order; with a name, only those
    // whose name equals it. Calls the loader once.
    QList<QByteArray> resources(const QString& type, const std::optional<QString>& name = std::nullopt);

    // The short version string of the first "vers" resource; none without one, or when that
    // resource is too short to hold it. Calls the loader once.
    std::optional<QString> version();

private:
    // The fork's present bytes. When they differ from the bytes the header and map were read
    // from, the header is read again and the map dropped, so that offsets of one fork are never
    // applied to the bytes of another.
    std::optional<QByteArray> load();
    std::vector<ResourceMap::Resource> locateResources(const QString& type, const QByteArray& fork);
    std::optional<QByteArray> payload(const ResourceMap::Resource& resource, const QByteArray& fork) const;
    std::optional<QByteArrayView> mapBytes(const QByteArray& fork) const;

    Loader loader_;
    QByteArray parsedBytes_;
    std::optional<Header> header_;
    bool mapBuilt_ = false;
    std::optional<ResourceMap> map_;
};

}  // namespace tavrin
