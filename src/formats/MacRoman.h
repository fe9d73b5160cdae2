#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavrin {

// The classic Mac OS text encoding of type codes and resource names: one byte per character, ASCII
// in the low half.
namespace MacRoman {

QString decode(const QByteArray& bytes);

// The bytes of `text`, or none when one of its characters has no Mac Roman byte.
std::optional<QByteArray> encode(const QString& text);

}  // namespace MacRoman

}  // namespace tavrin
