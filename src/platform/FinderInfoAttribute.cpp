#include "platform/FinderInfoAttribute.h"

#include "platform/ExtendedAttributes.h"

namespace FinderInfoAttribute {
FinderInfo read(const std::string& path) {
    return FinderInfo(ExtendedAttributes::get(path, ExtendedAttributes::finderInfo).value_or(QByteArray()));
}
}
