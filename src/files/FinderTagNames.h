#pragma once

#include <QStringList>

#include <string>

namespace tavrin {

// The names of the tags an item carries: its _kMDItemUserTags attribute, a property list of texts
// "name" or "name\ncolour number". Missing or malformed values give no names.
namespace FinderTagNames {

QStringList read(const std::string& posixPath);
QStringList parse(const QByteArray& attributeValue);

}  // namespace FinderTagNames

}  // namespace tavrin
