#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "app/DropAction.h"
#include "preferences_window/DropKeySettings.h"
#include "preferences_window/PreferencesPane.h"

class QLineEdit;
class QPushButton;

namespace Ui {
class DropKeysPreferenceController;
}

namespace tavrin::preferences {

// The Drop Keys pane: for each drop action, the keys bound to it, and a button beside each that
// records new keys with the key-binding sheet. Bindings reach the "dropkeys" setting on Save only.
// Group, alias, similar and ask are shown but not offered: no drop runs them.
class DropKeysPreferenceController : public QWidget, public PreferencesPane {
    Q_OBJECT

public:
    // Shows the stored bindings from the start.
    explicit DropKeysPreferenceController(QWidget* parent = nullptr);
    ~DropKeysPreferenceController() override;

    QString name() const override { return QStringLiteral("dropkeys"); }
    void revertChanges() override;
    void applyDefaults() override;
    std::error_code save() override;

    // The binding a field holds, by the tag of its action; none until one is put there.
    const DropKeySettings::FieldValues& fieldValues() const { return values_; }

    // What a recording button does: begins the key-binding sheet on this pane's window and puts
    // the keys it answers into the field of the action with that tag. A tag of no action puts
    // them nowhere.
    void setBinding(int tag);

private:
    struct Row {
        QLineEdit* field;
        QPushButton* recordButton;  // its tag: the action's
        DropAction action;
    };

    // The one table from field and recording button to the action they show, checked against the
    // buttons' tags in the form.
    std::array<Row, 9> rows() const;
    void connectActions();
    void loadCurrentSettings();
    void setValue(DropAction action, const DropKeys& keys);

    std::unique_ptr<Ui::DropKeysPreferenceController> ui_;
    DropKeySettings::FieldValues values_;
};

}  // namespace tavrin::preferences
