#pragma once

#include <QMainWindow>

namespace tavrin {

// The small window that holds only the main menu, standing in for a menu bar while no other
// window of ours is open. It is the application's last window, so closing it quits.
class MenuWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace tavrin
