/*
 * Counts the items whose kind the dialog includes and writes the formatted count to the label on
 * each state update.
 */
#include "rename/ui/ApplicableItemsUpdater.h"

#include <algorithm>

#include "platform/Localizable.h"
#include "files/FileSystem.h"

namespace tavrin::rename {

QString ApplicableItemsUpdater::CountFormatter::string(const QVariant& objectValue) const {
    if (objectValue.typeId() != QMetaType::Int) return {};
    return Localizable::text(QStringLiteral("Items to rename: %1").arg(objectValue.toInt()));
}

int ApplicableItemsUpdater::applicableCount(const RenameDialogState& state) {
    // With both kinds included every item counts, which spares asking the file system about each
    // one.
    if (state.includeFiles && state.includeFolders) return int(state.items.size());
    const bool wantFolders = !state.includeFiles;
    return int(std::count_if(state.items.begin(), state.items.end(), [wantFolders](const Path& item) {
        return item.fileSystem()->isDirectory(item) == wantFolders;
    }));
}

void ApplicableItemsUpdater::update(const RenameDialogState& state) {
    // The QPointer turns null when the label is destroyed, so a late update does nothing.
    if (field_ != nullptr) field_->setText(formatter_.string(QVariant(applicableCount(state))));
}

}  // namespace tavrin::rename
