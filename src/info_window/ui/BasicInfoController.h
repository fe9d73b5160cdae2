#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "app/GlobalState.h"
#include "info_window/EditableField.h"
#include "info_window/InfoWindowState.h"
#include "info_window/ui/ShownItemLoader.h"
#include "store/Store.h"
#include "store/StoreSubscriber.h"

class QComboBox;

namespace Ui {
class BasicInfoController;
}

namespace tavrin::info {

class KnownSizes;

// The top of the info window for the shown item: the window title, the editable name, kind,
// location, icon, total size, the three date pop-ups and the Finder tags, each with the marker
// of a pending edit. Edits of the name and choices in the date pop-ups become edits of the state.
// A folder's total size is measured in the background (KnownSizes); a size that arrives after
// another item is shown is kept for later but not drawn.
class BasicInfoController : public QWidget,
                            public ShownItemSubscriber,
                            public StoreSubscriber<InfoWindowState> {
    Q_OBJECT

public:
    explicit BasicInfoController(QWidget* parent = nullptr);
    ~BasicInfoController() override;

    // Set by the info window once it has loaded.
    void setWindow(QWidget* window) { window_ = window; }
    void setStore(Store<InfoWindowState>* store) { store_ = store; }
    // Where the date sheets announce themselves; null is the application's store.
    void setGlobalStore(Store<GlobalState>* store) { globalStore_ = store; }
    // The sizes the pane asks; KnownSizes::shared() unless a test gives its own.
    void setKnownSizes(KnownSizes* sizes) { sizes_ = sizes; }

    void update(const InfoWindowState& state, const ShownItem& item) override;
    // Told of each state at once, before the shown item is read: a size that must be measured
    // starts as early as it can.
    void update(const InfoWindowState& state) override;

private:
    void connectActions();
    void onDateChanged(EditableField field, QComboBox* popup);
    void controlTextDidEndEditing(EditableField field);
    void updateDates(const InfoWindowState& state, const ShownItem::Basic& onDisk);
    void showTotalSize(const Path& item);
    void measureTotalSize(const Path& item);
    void measureAfterDrawing();
    bool event(QEvent* event) override;

    std::unique_ptr<Ui::BasicInfoController> ui_;
    QPointer<QWidget> window_;
    Store<InfoWindowState>* store_ = nullptr;
    Store<GlobalState>* globalStore_ = nullptr;
    KnownSizes* sizes_;
    std::optional<Path> shown_;
    bool drawn_ = false;                    // the pane has been drawn once
    std::optional<Path> sizeAfterDrawing_;  // the item whose size waits for that
};

}  // namespace tavrin::info
