#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// Property lists that hold text, as attribute values are kept: a single text (the Finder comment)
// or a list of texts (tags). Reading accepts the binary, XML and old text forms with bounded
// decoders of our own (Debian's libplist aborts on some malformed binary lists); writing gives
// the binary form. Malformed bytes give none, never a crash.
namespace PropertyListText {

std::optional<QString> decodeText(const QByteArray& bytes);
// The texts of a top-level list; entries that are not texts are left out.
std::optional<QStringList> decodeTextList(const QByteArray& bytes);
std::optional<QByteArray> encodeBinary(const QString& text);

}  // namespace PropertyListText

}  // namespace tavrin
