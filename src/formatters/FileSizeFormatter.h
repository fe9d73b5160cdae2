#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include "models/FileSize.h"

namespace tavrin {

// The text of a FileSize for size fields: "1.18 MB (1,234,567 bytes used)" (the allocated size,
// then the actual byte count), or "1,234,567 bytes" with `actualBytesOnly`.
class FileSizeFormatter {
public:
    // The text given for an object that is not a FileSize; none by default.
    const std::optional<QString>& nilReturnValue() const { return nilReturnValue_; }
    void setNilReturnValue(std::optional<QString> text) { nilReturnValue_ = std::move(text); }

    bool actualBytesOnly() const { return actualBytesOnly_; }
    void setActualBytesOnly(bool on) { actualBytesOnly_ = on; }

    QString string(const FileSize& size) const;
    // `nilReturnValue` unless the object holds a FileSize.
    std::optional<QString> string(const QVariant& object) const;

    // An edited text is taken back as itself; this never fails.
    QVariant objectValue(const QString& text) const { return text; }

private:
    std::optional<QString> nilReturnValue_;
    bool actualBytesOnly_ = false;
};

}  // namespace tavrin
