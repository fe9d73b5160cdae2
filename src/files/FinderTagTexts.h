#pragma once

#include <QStringList>

#include <string>

namespace tavrin {

// The texts of the tags an item carries: its _kMDItemUserTags attribute, a property list of texts
// "name" or "name\nlabel number". Missing or malformed values give no texts.
namespace FinderTagTexts {

QStringList read(const std::string& posixPath);
QStringList parse(const QByteArray& attributeValue);

}  // namespace FinderTagTexts

}  // namespace tavrin
