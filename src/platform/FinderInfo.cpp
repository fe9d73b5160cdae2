/*
 * Loads the attribute by path, an absent or unreadable one becoming the empty value.
 */
#include "platform/FinderInfo.h"

#include "platform/ExtendedAttributes.h"

FinderInfo FinderInfo::read(const std::string& path) {
    return FinderInfo(ExtendedAttributes::get(path, ExtendedAttributes::finderInfo).value_or(QByteArray()));
}
