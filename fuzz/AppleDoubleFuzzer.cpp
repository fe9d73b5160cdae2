// Decodes arbitrary bytes as a "._" file; what decodes is read, rewritten and decoded again, and
// its FinderInfo is rewritten in place. Seeds are in corpus/AppleDouble/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/AppleDouble.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    AppleDouble::withFinderInfoInPlace(bytes, QByteArrayView("TEXTttxt"));
    std::optional<AppleDouble> file = AppleDouble::decode(bytes);
    if (!file) return 0;
    for (const std::string& name : file->names()) file->value(name);
    file->setValue("com.apple.metadata:kMDItemFinderComment", QByteArray("comment"));
    file->removeValue("com.apple.ResourceFork");
    // What we write must read back.
    if (!AppleDouble::decode(file->encode())) std::abort();
    return 0;
}
