#pragma once

#include <QWidget>

#include <memory>

#include "preferences_window/PreferencesPane.h"

namespace Ui {
class AdvancedPreferenceController;
}

namespace tavrin::preferences {

// The Advanced pane: whether debug logs are written, from the next start.
class AdvancedPreferenceController : public QWidget, public PreferencesPane {
    Q_OBJECT

public:
    // Shows the stored setting from the start.
    explicit AdvancedPreferenceController(QWidget* parent = nullptr);
    ~AdvancedPreferenceController() override;

    QString name() const override { return QStringLiteral("advanced"); }
    void revertChanges() override;
    void applyDefaults() override;
    std::error_code save() override;

private:
    std::unique_ptr<Ui::AdvancedPreferenceController> ui_;
};

}  // namespace tavrin::preferences
