// Runs the readers of attribute property lists (the Finder comment, the tags an item shows) on arbitrary
// bytes. Seeds are in corpus/PropertyListText/.
#include <cstddef>
#include <cstdint>

#include "formats/PropertyListText.h"
#include "files/FinderTagTexts.h"
#include "files/ItemTags.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    PropertyListText::decodeText(bytes);
    PropertyListText::decodeTextList(bytes);
    ItemTags::shown(FinderTagTexts::parse(bytes), {});
    return 0;
}
