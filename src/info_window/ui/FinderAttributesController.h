#pragma once

#include <QSet>
#include <QWidget>

#include <memory>

#include "info_window/EditableField.h"
#include "info_window/InfoWindowState.h"
#include "info_window/ui/ShownItemLoader.h"
#include "store/Store.h"

namespace Ui {
class FinderAttributesController;
}

namespace tavrin::info {

// What the Finder keeps about the shown item: its comment, type and creator codes, the alias and
// package marks, the locked, name-locked and stationery flags, the data and resource fork sizes,
// the version of its "vers" resource and its backup date. Three buttons copy codes from another
// item as pending edits. Drawing a plain file whose resource fork holds an old attached comment
// ("CEKI") while it has no Finder comment copies that comment into its Finder comment, once.
//
// Linux keeps neither a name-locked nor a stationery flag, and the locked flag (the immutable
// attribute) needs privileges the program does not take: those boxes show the item's state and
// cannot be changed. A folder, package, alias or link has no codes: its code fields show none and
// its copy buttons are off.
class FinderAttributesController : public QWidget, public ShownItemSubscriber {
    Q_OBJECT

public:
    explicit FinderAttributesController(QWidget* parent = nullptr);
    ~FinderAttributesController() override;

    void setStore(Store<InfoWindowState>* store) { store_ = store; }

    void update(const InfoWindowState& state, const ShownItem& item) override;

private:
    void connectActions();
    void onFlagToggled(EditableField field, bool on);
    void copyFileType();
    void copyCreator();
    void copyCreatorAndFileType();
    void showPlainFile(const InfoWindowState& state, const ShownItem& item, const ShownItem::Finder& finder);
    void showNoCodes();
    void migrateAttachedComment(const ShownItem& item, const ShownItem::Finder& finder);

    std::unique_ptr<Ui::FinderAttributesController> ui_;
    Store<InfoWindowState>* store_ = nullptr;
    QSet<Path> migrated_;  // items whose attached comment this pane has copied already
};

}  // namespace tavrin::info
