/*
 * Overrides each input path of the Qt check box separately, leaving programmatic setters to change
 * its state.
 */
#include "controls/ImmutableButton.h"

#include <QKeyEvent>

namespace tavrin {

ImmutableButton::ImmutableButton(QWidget* parent) : QCheckBox(parent) { setFocusPolicy(Qt::NoFocus); }

// With no point a hit, QAbstractButton ignores mouse presses.
bool ImmutableButton::hitButton(const QPoint&) const { return false; }

// An ignored key goes on to the parent widget.
void ImmutableButton::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void ImmutableButton::keyReleaseEvent(QKeyEvent* event) { event->ignore(); }

bool ImmutableButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) return true;  // a mnemonic would toggle it
    return QCheckBox::event(event);
}

void ImmutableButton::nextCheckState() {}

}  // namespace tavrin
