#pragma once

#include <QString>
#include <QStringList>

#include <plist/plist.h>

namespace tavrin {

// The printed form of property-list values for log lines: lists as [a, b], dictionaries as
// ["key": value], texts in double quotes.
namespace PlistDescription {

QString describe(plist_t node);
QString describe(const QStringList& texts);

}  // namespace PlistDescription

}  // namespace tavrin
