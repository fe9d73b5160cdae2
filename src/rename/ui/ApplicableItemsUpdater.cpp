/*
 * Writes how many items the current settings apply to into a label, as one looked-up text.
 */
#include "rename/ui/ApplicableItemsUpdater.h"

#include "platform/Localizable.h"

namespace tavrin::rename {

QString ApplicableItemsUpdater::CountFormatter::string(const QVariant& objectValue) const {
    // A value that is not an int gives an empty text instead of a count of 0.
    if (objectValue.typeId() != QMetaType::Int) return {};
    return Localizable::text(QStringLiteral("Items to rename: %1").arg(objectValue.toInt()));
}

void ApplicableItemsUpdater::update(const RenameDialogState& state) {
    if (field_ != nullptr) field_->setText(formatter_.string(QVariant(int(state.applicableCount()))));
}

}  // namespace tavrin::rename
