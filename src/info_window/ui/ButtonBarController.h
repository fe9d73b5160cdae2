#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "files/Path.h"
#include "info_window/InfoWindowState.h"
#include "store/Store.h"
#include "store/StoreSubscriber.h"

namespace Ui {
class ButtonBarController;
}

namespace tavrin::info {

// The row of Apply, Revert, Cancel/Close and Save and Close, and the pop-up that chooses which of
// the window's items is shown. Save and Close closes the window only once the edits were applied:
// after a failed apply the window stays open with its edits pending, and the failure is told as
// an alert. The pop-up follows the window's items as they are renamed, moved
// and trashed. When every item went to the Trash the window closes.
class FilePickerItems;

class ButtonBarController : public QWidget, public StoreSubscriber<InfoWindowState> {
    Q_OBJECT

public:
    explicit ButtonBarController(QWidget* parent = nullptr);
    ~ButtonBarController() override;

    void setStore(Store<InfoWindowState>* store) { store_ = store; }
    // The window that Cancel/Close closes.
    void setWindow(QWidget* window) { window_ = window; }

    void update(const InfoWindowState& state) override;

    // How an apply ended, as the window's store reduces its outcome: none for success, else what
    // to tell the user. A failure is told in an alert and keeps the window open.
    void applyEnded(const std::optional<QString>& failure, const QStringList& notices = {});

private:
    void connectActions();
    void changeSelectedPath();
    void revertChanges();
    void applyChangesForCurrentPath();
    void saveAndClose();
    void closeWindow();
    void fillFilePicker(const InfoWindowState& state);

    std::unique_ptr<Ui::ButtonBarController> ui_;
    Store<InfoWindowState>* store_ = nullptr;
    QPointer<QWidget> window_;
    FilePickerItems* pickerItems_ = nullptr;  // what the file pop-up's items stand for, by position
    bool closeWhenApplied_ = false;
};

}  // namespace tavrin::info
