#pragma once

#include <QWidget>

#include <memory>

#include "info_window/EditableField.h"
#include "info_window/InfoWindowState.h"
#include "info_window/ui/ShownItemLoader.h"
#include "store/Store.h"

class QComboBox;

namespace Ui {
class PermissionsController;
}

namespace tavrin::info {

// The shown item's owner, group and the read and write permissions of owner, group and others.
// The owner pop-up lists the item's owner, "root" and the local users; the group pop-up the local
// groups, always with the item's own group and a pending one. The accept command writes neither an
// owner, a group nor permissions, so the pop-ups show them and cannot be changed.
class PermissionsController : public QWidget, public ShownItemSubscriber {
    Q_OBJECT

public:
    explicit PermissionsController(QWidget* parent = nullptr);
    ~PermissionsController() override;

    void setStore(Store<InfoWindowState>* store) { store_ = store; }

    // Called once by the info window after it has loaded: puts the permission values on the items
    // of the three permission pop-ups.
    void windowDidLoad();

    // Leaves the pane as it was when no item is shown or its POSIX view could not be read.
    void update(const InfoWindowState& state, const ShownItem& item) override;

private:
    void ownerChanged();
    void groupChanged();
    void accountChanged(EditableField field, QComboBox* popup);

    std::unique_ptr<Ui::PermissionsController> ui_;
    Store<InfoWindowState>* store_ = nullptr;
};

}  // namespace tavrin::info
