#pragma once

#include <QMainWindow>

#include <array>
#include <memory>
#include <utility>

#include "app/GlobalState.h"
#include "store/Store.h"

namespace Ui {
class PreferencesController;
}

namespace tavrin::preferences {

class AdvancedPreferenceController;
class DropKeysPreferenceController;
class GeneralPreferenceController;
class PreferencesPane;

// The preferences window: the General, Drop Keys and Advanced panes in tabs. Save stores the
// visible pane's controls and closes the window; Use Defaults puts that pane's built-in settings
// into its controls without storing them. The other panes' controls are not stored.
//
// It announces itself open on the global store once its form has loaded, and closed, once,
// however it closes; the global state holds it in between. Every opening makes a new one.
class PreferencesController : public QMainWindow {
    Q_OBJECT

public:
    explicit PreferencesController(Store<GlobalState>* globalStore = nullptr);
    ~PreferencesController() override;

    GeneralPreferenceController* general() const;
    DropKeysPreferenceController* dropKeys() const;
    AdvancedPreferenceController* advanced() const;
    // The pane of the visible tab.
    PreferencesPane* activePane() const { return activePane_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The one table from tab page to the pane it holds.
    std::array<std::pair<QWidget*, PreferencesPane*>, 3> panes() const;
    void connectActions();
    void windowDidLoad();

    // The actions.
    void saveChanges();
    void useDefaults();
    void sectionSelected();
    void tabSelected(int index);

    std::unique_ptr<Ui::PreferencesController> ui_;
    Store<GlobalState>* globalStore_;
    PreferencesPane* activePane_ = nullptr;
    bool closed_ = false;
};

}  // namespace tavrin::preferences
