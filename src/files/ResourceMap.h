#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavrin {

// The resource map of a classic resource fork: its types with their reference lists, and the
// names of its resources. Counts and offsets are kept wider than the fork's 16-bit fields, so
// that a hostile fork cannot wrap them.
class ResourceMap {
public:
    struct ResourceType {
        QString code;
        int64_t count;   // the stored count plus one
        int64_t offset;  // of the type's reference list, from the start of the map
    };

    struct Resource {
        int16_t id;
        std::optional<int16_t> nameOffset;  // none when the resource has no name
        int32_t dataOffset;                 // from the start of the data area
    };

    // None when the map is too short or its type list lies outside it.
    static std::optional<ResourceMap> fromData(QByteArrayView mapBytes);

    const std::vector<ResourceType>& types() const { return types_; }
    // Names by their offset from the start of the name list.
    const QHash<int, QString>& names() const { return names_; }

    // The first type whose code equals `code`, or none.
    const ResourceType* type(const QString& code) const;

    // The type's reference list, read from the same map bytes; none when it runs outside them.
    static std::optional<std::vector<Resource>> references(const ResourceType& type, QByteArrayView mapBytes);

private:
    std::vector<ResourceType> types_;
    QHash<int, QString> names_;
};

}  // namespace tavrin
