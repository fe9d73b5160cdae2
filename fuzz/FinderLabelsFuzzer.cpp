// Runs the reader of the Finder's synced preferences (the label list) on arbitrary bytes: the
// property-list decoders, the printer of what they read, and the tag list taken from it. Seeds are
// in corpus/FinderLabels/.
#include <cstddef>
#include <cstdint>

#include "files/FinderLabels.h"
#include "formats/PlistDescription.h"
#include "formats/PropertyList.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<PlistValue> value = PropertyList::decode(bytes)) PlistDescription::describe(*value);
    FinderLabels::labelsFromPreferences(bytes, false);
    FinderLabels::labelsFromPreferences(bytes, true);
    return 0;
}
