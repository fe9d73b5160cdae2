/*
 * Turns a FileSize into localised text. The QVariant overload checks the held type first, then
 * hands over to the FileSize one.
 */
#include "formatters/FileSizeFormatter.h"

#include "formatters/NumberText.h"
#include "formatters/SizeRepresentation.h"
#include "platform/Localizable.h"

namespace tavrin {

QString FileSizeFormatter::string(const FileSize& size) const {
    if (size == FileSize::Unknown) return Localizable::text("Unknown File Size");
    const QString actual = NumberText::decimal(size.actual);
    if (actualBytesOnly_) return Localizable::text("%1 bytes").arg(actual);
    // Both arguments go in with one arg() call, so a percent sign inside the first is not read as
    // a placeholder.
    return Localizable::text("%1 (%2 bytes used)").arg(toSizeRepresentation(size.allocated), actual);
}

std::optional<QString> FileSizeFormatter::string(const QVariant& object) const {
    if (object.metaType() != QMetaType::fromType<FileSize>()) return nilReturnValue_;
    return string(object.value<FileSize>());
}

}  // namespace tavrin
