#pragma once

#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

namespace tavrin {

// The small window that holds the main menu, standing in for a menu bar while no other window of
// ours is open, and for the application's icon: files dropped on it are a drop launch, as files
// given at start-up are. It is the application's last window, so closing it quits.
class MenuWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MenuWindow(QWidget* parent = nullptr);

    // Told the POSIX paths of the files of this machine dropped on the window, once the drop has
    // been answered.
    std::function<void(const std::vector<std::string>& paths)> filesDropped;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace tavrin
