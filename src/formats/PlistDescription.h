#pragma once

#include <QString>
#include <QStringList>

#include "formats/PlistValue.h"

namespace tavrin {

// The printed form of property-list values for log lines: lists as [a, b], dictionaries as
// ["key": value], texts in double quotes. Containers deeper than PlistValue::maximumDepth print as
// "<too deep>", so a value built by hand cannot exhaust the stack either.
namespace PlistDescription {

QString describe(const PlistValue& value);
QString describe(const QStringList& texts);

}  // namespace PlistDescription

}  // namespace tavrin
