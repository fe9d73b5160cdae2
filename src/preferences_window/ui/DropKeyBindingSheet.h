#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "app/DropKeys.h"
#include "preferences_window/KeyBindingRecorder.h"

class QKeyEvent;

namespace Ui {
class DropKeyBindingSheet;
}

namespace tavrin::preferences {

// Records one key combination for a drop action. While it is open, every key pressed in the
// application goes to it, except Tab and Escape, which keep their meaning in the sheet (Escape
// cancels); no shortcut of a menu runs meanwhile. Save hands the combination to `callback` and
// ends the sheet; Cancel ends it without an answer.
//
// A window-modal sheet on its parent, begun with `open()`. It is nobody's window controller: it
// announces nothing on the global store, and whoever begins it deletes it when it has finished.
class DropKeyBindingSheet : public QDialog {
    Q_OBJECT

public:
    explicit DropKeyBindingSheet(QWidget* parent = nullptr,
                                 KeyBindingRecorder::ReleaseTimer releaseTimer = KeyBindingRecorder::ReleaseTimer());
    ~DropKeyBindingSheet() override;

    std::function<void(const DropKeys&)> callback;

    const KeyBindingRecorder& recorder() const { return *recorder_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();
    void cancel();
    // Takes the application's key events until the sheet ends.
    void installMonitors();
    void removeMonitors();
    bool keyEvent(QKeyEvent& event);

    std::unique_ptr<Ui::DropKeyBindingSheet> ui_;
    std::unique_ptr<KeyBindingRecorder> recorder_;
    bool monitoring_ = false;
};

}  // namespace tavrin::preferences
