/*
 * Rebuilds the whole row of labels whenever the token list differs from the one last set.
 */
#include "info_window/ui/TagTokenRow.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tavrin::info {

TagTokenRow::TagTokenRow(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addStretch();
}

void TagTokenRow::setTokens(const QStringList& tokens) {
    if (tokens == tokens_) return;
    tokens_ = tokens;
    // Empties the layout, trailing stretch included. takeAt gives up ownership of the item, and
    // deleting a layout item does not delete its widget, so both are deleted here; for the stretch
    // widget() is null, which delete accepts.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& token : tokens_) {
        auto* label = new QLabel(this);
        // A tag's name comes from the item's attributes: never taken as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(token);
        label->setAccessibleName(token);
        label->setFrameShape(QFrame::StyledPanel);
        label->setContentsMargins(4, 0, 4, 0);
        layout_->addWidget(label);
    }
    layout_->addStretch();
}

}  // namespace tavrin::info
