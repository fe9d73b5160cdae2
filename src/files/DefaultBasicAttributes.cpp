#include "files/DefaultBasicAttributes.h"

#include "platform/TreeSize.h"

namespace tavrin {

std::optional<QDateTime> DefaultBasicAttributes::creationDate() const {
    if (!attrs_->status.birthTime) return std::nullopt;
    return ItemAttributes::date(*attrs_->status.birthTime);
}

FileSize DefaultBasicAttributes::totalSize() const {
    if (attrs_->status.isRegularFile()) return attrs_->totalFileSize();
    if (!attrs_->status.isDirectory() && !attrs_->isPackage()) return FileSize::Unknown;
    // Folders count the sizes of what they hold, for both figures.
    const int64_t sum = TreeSize::sumOfSizes(attrs_->posixPath);
    return {sum, sum};
}

}  // namespace tavrin
