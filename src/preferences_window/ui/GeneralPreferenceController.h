#pragma once

#include <QWidget>

#include <memory>

#include "preferences_window/PreferencesPane.h"

namespace Ui {
class GeneralPreferenceController;
}

namespace tavrin::preferences {

// The General pane: what Tavrin does at start-up, and with dropped items when no key chooses.
class GeneralPreferenceController : public QWidget, public PreferencesPane {
    Q_OBJECT

public:
    // Shows the stored settings from the start.
    explicit GeneralPreferenceController(QWidget* parent = nullptr);
    ~GeneralPreferenceController() override;

    QString name() const override { return QStringLiteral("general"); }
    void revertChanges() override;
    void applyDefaults() override;
    std::error_code save() override;

private:
    void viewDidLoad();

    std::unique_ptr<Ui::GeneralPreferenceController> ui_;
};

}  // namespace tavrin::preferences
