/*
 * Sets the label and the panes on each update from the item's existence alone, so no earlier state
 * needs remembering.
 */
#include "info_window/ui/GoneItemNotice.h"

namespace tavrin::info {

GoneItemNotice::GoneItemNotice(QLabel* label, std::vector<QWidget*> editors) : label_(label) {
    for (QWidget* editor : editors) editors_.emplace_back(editor);
}

void GoneItemNotice::update(const InfoWindowState&, const ShownItem& item) {
    const bool gone = !item.exists;
    if (label_) {
        const QString text = gone ? QStringLiteral("\u201C%1\u201D is gone: it was deleted or moved away.").arg(item.path.name())
                                  : QString();
        label_->setText(text);
        label_->setAccessibleName(text);
        label_->setVisible(gone);
    }
    // A QPointer turns null when its widget is destroyed, so a pane that goes first is skipped.
    for (const QPointer<QWidget>& editor : editors_) {
        if (editor) editor->setEnabled(!gone);
    }
}

}  // namespace tavrin::info
