#pragma once

#include <QCheckBox>

namespace tavrin {

// A check box that only shows what the program sets: clicks, keys, shortcuts and the accessibility
// actions (CheckBoxAccessibility) neither highlight nor toggle it, and it sends nothing.
class ImmutableButton : public QCheckBox {
    Q_OBJECT

public:
    explicit ImmutableButton(QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& position) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // A click made by any means other than the mouse (QAbstractButton::click) changes nothing.
    void nextCheckState() override;
};

}  // namespace tavrin
