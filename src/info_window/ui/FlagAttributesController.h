#pragma once

#include <QWidget>

#include <memory>

#include "info_window/EditableField.h"
#include "info_window/InfoWindowState.h"
#include "info_window/ui/ShownItemLoader.h"
#include "store/Store.h"

namespace Ui {
class FlagAttributesController;
}

namespace tavrin::info {

// The shown item's hidden-extension and invisible flags, each with the marker of a pending edit,
// and its custom-icon mark, which is always shown off. A box's toggle becomes an edit of the state;
// nothing is written until the window's changes are applied.
class FlagAttributesController : public QWidget, public ShownItemSubscriber {
    Q_OBJECT

public:
    explicit FlagAttributesController(QWidget* parent = nullptr);
    ~FlagAttributesController() override;

    void setStore(Store<InfoWindowState>* store) { store_ = store; }

    // Leaves the pane as it was when no item is shown or its basic view could not be read.
    void update(const InfoWindowState& state, const ShownItem& item) override;

private:
    void onFlagToggled(EditableField field, bool on);

    std::unique_ptr<Ui::FlagAttributesController> ui_;
    Store<InfoWindowState>* store_ = nullptr;
};

}  // namespace tavrin::info
