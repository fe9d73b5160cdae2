/*
 * Reads an item's Finder info attribute into a value type, substituting empty bytes when absent.
 */
#include "platform/FinderInfoAttribute.h"

#include "platform/ExtendedAttributes.h"

namespace tavrin {

namespace FinderInfoAttribute {
FinderInfo read(const std::string& path) {
    return FinderInfo(ExtendedAttributes::get(path, ExtendedAttributes::finderInfo).value_or(QByteArray()));
}
}

}  // namespace tavrin
