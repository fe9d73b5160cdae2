/*
 * Fetches the tag attribute by path and decodes it as a property list, leaving each text whole,
 * label number included, for ItemTags::fromText to split.
 */
#include "files/FinderTagTexts.h"

#include "platform/ExtendedAttributes.h"
#include "formats/PropertyListText.h"

namespace tavrin {

namespace FinderTagTexts {

QStringList read(const std::string& posixPath) {
    const auto bytes = ExtendedAttributes::get(posixPath, ExtendedAttributes::userTags);
    return bytes ? parse(*bytes) : QStringList();
}

QStringList parse(const QByteArray& attributeValue) {
    return PropertyListText::decodeTextList(attributeValue).value_or(QStringList());
}

}  // namespace FinderTagTexts

}  // namespace tavrin
