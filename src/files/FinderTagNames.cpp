/*
 * Reads an item's tag attribute and reduces each stored text to the tag's name; parse also serves
 * callers that already hold the bytes.
 */
#include "files/FinderTagNames.h"

#include "platform/ExtendedAttributes.h"
#include "formats/PropertyListText.h"

namespace tavrin {

namespace FinderTagNames {

QStringList read(const std::string& posixPath) {
    const auto bytes = ExtendedAttributes::get(posixPath, ExtendedAttributes::userTags);
    return bytes ? parse(*bytes) : QStringList();
}

QStringList parse(const QByteArray& attributeValue) {
    QStringList names;
    // Keeps what precedes the first line break: "Work\n6" gives "Work", and a text without a break
    // is kept whole.
    for (const QString& entry : PropertyListText::decodeTextList(attributeValue).value_or(QStringList()))
        names << entry.section('\n', 0, 0);
    return names;
}

}  // namespace FinderTagNames

}  // namespace tavrin
