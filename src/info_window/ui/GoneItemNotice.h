#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "info_window/ui/ShownItemLoader.h"

namespace tavrin::info {

// Says in the window that the shown item is gone (deleted or moved away since it was read) and
// turns the panes that edit it off, so that no edit is offered for an item that is not there. The
// panes come back when an item that exists is shown.
class GoneItemNotice : public ShownItemSubscriber {
public:
    GoneItemNotice(QLabel* label, std::vector<QWidget*> editors);

    void update(const InfoWindowState& state, const ShownItem& item) override;

private:
    QPointer<QLabel> label_;
    std::vector<QPointer<QWidget>> editors_;
};

}  // namespace tavrin::info
