// Runs the resource-fork reader on arbitrary bytes, including a fork that changes between the
// reader's calls to its loader. Seeds are in corpus/HfsResourceFork/.
#include <cstddef>
#include <cstdint>

#include "formats/ByteSlice.h"
#include "files/HfsResourceFork.h"
#include "files/ResourceMap.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray fork(reinterpret_cast<const char*>(data), qsizetype(size));
    int calls = 0;
    HfsResourceFork reader([&]() -> std::optional<QByteArray> {
        ++calls;
        if (calls == 4) return fork.left(fork.size() / 2);
        if (calls == 5) return std::nullopt;
        return fork;
    });
    reader.resources(QStringLiteral("vers"));
    reader.resources(QStringLiteral("CEKI"));
    reader.version();
    reader.resources(QStringLiteral("STR#"), QStringLiteral("a"));
    reader.version();

    // Every type and name the map holds, so that the fuzzer reaches the reference lists and payloads.
    if (!reader.header()) return 0;
    const std::optional<QByteArrayView> mapBytes = byteSlice(fork, reader.header()->mapOffset, reader.header()->mapSize);
    if (!mapBytes) return 0;
    const std::optional<ResourceMap> map = ResourceMap::fromData(*mapBytes);
    if (!map) return 0;
    for (const ResourceMap::ResourceType& type : map->types()) {
        reader.resources(type.code);
        for (const QString& name : map->names()) reader.resources(type.code, name);
    }
    return 0;
}
