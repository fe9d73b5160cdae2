/*
 * Turns each reading of the shown item into a notice text and an enabled state for the editors,
 * both worked out afresh so that nothing lingers from the previous item.
 */
#include "info_window/ui/ShownItemNotice.h"

namespace tavrin::info {

ShownItemNotice::ShownItemNotice(QLabel* label, const std::vector<QWidget*>& editors) : label_(label) {
    for (QWidget* editor : editors) editors_.emplace_back(editor);
}

void ShownItemNotice::update(const InfoWindowState&, const ShownItem& item) {
    const bool gone = !item.exists;
    if (label_) {
        QString text;
        // A missing item takes precedence over an inexact name; with neither, the text stays empty
        // and hides the label.
        if (gone) text = QStringLiteral("\u201C%1\u201D is gone: it was deleted or moved away.").arg(item.path.name());
        else if (!item.path.hasExactName()) text = QStringLiteral("The name cannot be changed here: it is not valid UTF-8, so it cannot be shown exactly.");
        label_->setText(text);
        label_->setAccessibleName(text);
        label_->setVisible(!text.isEmpty());
    }
    for (const QPointer<QWidget>& editor : editors_) {
        if (editor) editor->setEnabled(!gone);
    }
}

}  // namespace tavrin::info
