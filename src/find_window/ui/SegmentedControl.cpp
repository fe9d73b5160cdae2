/*
 * Builds a row of checkable buttons and leaves the selection to an exclusive `QButtonGroup`. A
 * button's id in the group is its segment index, which is what the lookups and `segmentActivated`
 * rely on.
 */
#include "find_window/ui/SegmentedControl.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace tavrin::find {

SegmentedControl::SegmentedControl(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    group_->setExclusive(true);
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedControl::segmentActivated);
}

QStringList SegmentedControl::segmentLabels() const {
    QStringList labels;
    for (int i = 0; i < segmentCount(); ++i) labels << label(i);
    return labels;
}

// Replaces every button, then selects the old index again. If segment 2 was selected and only two
// labels come in, no button has id 2 and nothing is selected.
void SegmentedControl::setSegmentLabels(const QStringList& labels) {
    const int selected = selectedSegment();
    // `buttons()` returns a list of its own, so buttons can leave the group during the loop.
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setText(labels[i]);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        group_->addButton(button, i);
        layout()->addWidget(button);
    }
    setSelectedSegment(selected);
}

int SegmentedControl::segmentCount() const { return int(group_->buttons().size()); }

QString SegmentedControl::label(int segment) const {
    const QAbstractButton* button = group_->button(segment);
    return button != nullptr ? button->text() : QString();
}

void SegmentedControl::setLabel(const QString& label, int segment) {
    if (QAbstractButton* button = group_->button(segment)) button->setText(label);
}

int SegmentedControl::selectedSegment() const { return group_->checkedId(); }

void SegmentedControl::setSelectedSegment(int segment) {
    // Checking one button makes the exclusive group uncheck the other. An index without a button
    // leaves the selection alone.
    if (QAbstractButton* button = group_->button(segment)) button->setChecked(true);
}

QAbstractButton* SegmentedControl::segment(int index) const { return group_->button(index); }

}  // namespace tavrin::find
